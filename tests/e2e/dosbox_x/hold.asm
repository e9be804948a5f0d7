; HOLD.COM KB, the DOSBox-X test's helper (never shipped): stays resident with all the memory DOS
; gave it but KB kilobytes (decimal), so that the next program finds about that much free.
bits 16
cpu 8086
org 0x100

        mov si, 0x81
        xor bx, bx                  ; KB
.digit:
        lodsb
        cmp al, ' '
        je .digit
        sub al, '0'
        jb .parsed
        cmp al, 9
        ja .parsed
        mov cl, al
        mov ax, 10
        mul bx
        mov bx, ax
        xor ch, ch
        add bx, cx
        jmp .digit
.parsed:
        mov cl, 6                   ; KB to paragraphs
        shl bx, cl
        mov dx, [0x02]              ; the paragraph past the memory DOS gave
        mov ax, cs
        sub dx, ax
        sub dx, bx
        dec dx                      ; the free block's own header
        mov ax, 0x3100
        int 0x21
