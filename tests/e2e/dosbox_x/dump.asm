; DUMP.COM FILE, the DOSBox-X test's helper (never shipped): writes the interrupt vector table
; (1,024 bytes from 0000:0000) and then the text screen (4,000 bytes, from B000h in mode 7, B800h
; otherwise) to FILE, and ends with status 0. 8086 code, so that it also runs after a refusal on
; an 8086 or a 286.
bits 16
cpu 8086
org 0x100

        mov si, 0x81                ; the command line: FILE after the blanks, up to the CR
.blank:
        lodsb
        cmp al, ' '
        je .blank
        cmp al, 13
        je fail
        lea dx, [si - 1]
.name:
        lodsb
        cmp al, ' '
        je .named
        cmp al, 13
        jne .name
.named:
        mov byte [si - 1], 0
        mov ah, 0x3C                ; create
        xor cx, cx
        int 0x21
        jc fail
        mov bx, ax
        push ds
        xor dx, dx
        mov ds, dx
        mov cx, 1024
        mov ah, 0x40
        int 0x21
        mov dx, 0xB800
        cmp byte [0x449], 7         ; the BIOS's video mode
        jne .colour
        mov dx, 0xB000
.colour:
        mov ds, dx
        xor dx, dx
        mov cx, 4000
        mov ah, 0x40
        int 0x21
        pop ds
        mov ah, 0x3E                ; close
        int 0x21
        mov ax, 0x4C00
        int 0x21
fail:
        mov ax, 0x4C02
        int 0x21
