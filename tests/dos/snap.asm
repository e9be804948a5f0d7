; SNAP.COM, the DOSBox test's resident helper (never shipped). Loaded before NUMORA.EXE, it
; watches three interrupts:
;   16h  when F9 heads the keyboard buffer, takes it out and writes SNAPnnnn.BIN to the current
;        directory: the text screen's 4000 bytes, DAC registers 0-63, the count below, the first
;        time of day DOS gave and the tick count then and now, and the vectors of interrupts
;        1Bh and 23h when SNAP started and now, and the machine status word then (its PE bit
;        set: the program calls the BIOS in V86 mode, as it does after entering through VCPI);
;   2Fh  AX=1680h (release the time slice) is answered as a multitasker does, and counted;
;   21h  AH=2Ch (time of day) is passed on and its first answer kept.
;        Last in the file, whether the 512 bytes from 7000:0000 still hold what SNAP OWN wrote.
; Started with another argument (SNAP NOW), it stays no more: it writes SNAP9999.BIN at once and
; ends. SNAP OWN stays as without one, but owns the memory up to 7100:0000 and fills 7000:0000 on
; with a pattern, so that the next program loads above it; SNAP HIGH only stays with the memory
; up to 8200:0000, hooking nothing, so that the next program finds some 120 KB; SNAP FORTY
; sets the 40-column colour text mode and ends.
; The snapshot is written under a temporary name and renamed, so that a file the test sees is
; whole. F9 is a key the program never uses, and one that every BIOS's function 00h returns.
; While DOS is busy (its InDOS flag, or a character function of int 21h under way, which DOSBox
; does not flag) the key is left alone: DOS reads it (the program's flushes drop it), and the
; test presses it again.
bits 16
cpu 386
org 0x100

start:
        jmp install

old16:  dd 0
old21:  dd 0
old2f:  dd 0
in_dos: dd 0
serial: dw 0
keep:   dw 0
name_tmp:  db "SNAP.TMP", 0
name_done: db "SNAP0000.BIN", 0

; The snapshot's tail, after the cells and the DAC (layout of SNAPnnnn.BIN from offset 4192).
releases:     dd 0
time_cx:      dw 0
time_dx:      dw 0
time_ticks:   dd 0
ticks_now:    dd 0
time_taken:   db 0
vectors_then: dd 0, 0               ; interrupts 1Bh and 23h when SNAP started
vectors_now:  dd 0, 0               ; and when the snapshot was taken
status_word:  dw 0
owned_intact: db 0                  ; 1 when the pattern at 7000:0000 is whole
tail_end:
console_depth: db 0

dac:    times 192 db 0

int16:
        cmp ah, 0x01
        je .look
        cmp ah, 0x11
        je .look
        cmp ah, 0x00
        je .look
        cmp ah, 0x10
        jne .chain
.look:
        push ax
        push bx
        push ds
        cmp byte [cs:console_depth], 0
        jne .done
        lds bx, [cs:in_dos]
        cmp byte [bx], 0
        jne .done
        mov bx, 0x40
        mov ds, bx
        mov bx, [0x1A]              ; head
        cmp bx, [0x1C]              ; tail
        je .done
        cmp word [bx], 0x4300       ; F9
        jne .done
        add bx, 2
        cmp bx, [0x82]              ; the buffer's end
        jb .stored
        mov bx, [0x80]              ; its start
.stored:
        mov [0x1A], bx
        call snapshot
.done:
        pop ds
        pop bx
        pop ax
.chain:
        jmp far [cs:old16]

int2f:
        cmp ax, 0x1680
        jne .chain
        add dword [cs:releases], 1
        xor al, al
        iret
.chain:
        jmp far [cs:old2f]

int21:
        cmp ah, 0x0C                ; character I/O, which reads the keyboard through int 16h
        ja .not_console
        inc byte [cs:console_depth]
        pushf
        call far [cs:old21]
        pushf
        dec byte [cs:console_depth]
        popf
        sti
        retf 2                      ; with the flags DOS gave
.not_console:
        cmp ah, 0x2C
        jne .chain
        pushf
        call far [cs:old21]
        cmp byte [cs:time_taken], 0
        jne .answered
        mov byte [cs:time_taken], 1
        mov [cs:time_cx], cx
        mov [cs:time_dx], dx
        push ds
        push eax
        mov ax, 0x40
        mov ds, ax
        mov eax, [0x6C]
        mov [cs:time_ticks], eax
        pop eax
        pop ds
.answered:
        iret
.chain:
        jmp far [cs:old21]

; Writes the snapshot; DS and the caller's registers are saved by the caller or here.
snapshot:
        pusha
        push es
        push cs
        pop ds
        mov ax, 0x40
        mov es, ax
        mov eax, [es:0x6C]
        mov [ticks_now], eax
        smsw [status_word]
        call check_pattern
        mov [owned_intact], al
        xor ax, ax
        mov es, ax
        mov eax, [es:0x1B * 4]
        mov [vectors_now], eax
        mov eax, [es:0x23 * 4]
        mov [vectors_now + 4], eax
        ; DAC 0-63 (an adapter without one leaves the zeros)
        push cs
        pop es
        mov ax, 0x1017
        xor bx, bx
        mov cx, 64
        mov dx, dac
        int 0x10
        ; create
        mov ah, 0x3C
        xor cx, cx
        mov dx, name_tmp
        pushf
        call far [cs:old21]
        jc .busy
        mov bx, ax
        ; the cells, from B000h in mode 7, B800h otherwise
        mov ax, 0x40
        mov es, ax
        mov dx, 0xB800
        cmp byte [es:0x49], 7
        jne .colour
        mov dx, 0xB000
.colour:
        push ds
        mov ds, dx
        xor dx, dx
        mov cx, 4000
        mov ah, 0x40
        pushf
        call far [cs:old21]
        pop ds
        mov dx, dac
        mov cx, 192
        mov ah, 0x40
        pushf
        call far [cs:old21]
        mov dx, releases
        mov cx, tail_end - releases
        mov ah, 0x40
        pushf
        call far [cs:old21]
        mov ah, 0x3E
        pushf
        call far [cs:old21]
        ; SNAPnnnn.BIN, nnnn the serial in decimal
        mov ax, [serial]
        inc word [serial]
        mov di, name_done + 7
        mov cx, 4
        mov bx, 10
.digit:
        xor dx, dx
        div bx
        add dl, '0'
        mov [di], dl
        dec di
        loop .digit
        push cs
        pop es
        mov dx, name_tmp
        mov di, name_done
        mov ah, 0x56
        pushf
        call far [cs:old21]
.busy:
        pop es
        popa
        ret

; AL = 1 when 7000:0000-01FF holds the pattern (byte i = i * 7 + 3).
check_pattern:
        push es
        push cx
        push bx
        mov ax, 0x7000
        mov es, ax
        xor bx, bx
        mov cx, 512
        mov al, 3
.next:
        cmp [es:bx], al
        jne .changed
        add al, 7
        inc bx
        loop .next
        mov al, 1
        jmp short .done
.changed:
        xor al, al
.done:
        pop bx
        pop cx
        pop es
        ret

resident_end:

install:
        xor ax, ax
        mov es, ax
        mov eax, [es:0x1B * 4]
        mov [vectors_then], eax
        mov eax, [es:0x23 * 4]
        mov [vectors_then + 4], eax
        mov ax, 0x3521
        int 0x21
        mov [old21], bx
        mov [old21 + 2], es
        mov ah, 0x34
        int 0x21
        mov [in_dos], bx
        mov [in_dos + 2], es
        mov word [keep], (resident_end - start + 0x100 + 15) / 16
        cmp byte [0x80], 0          ; the command line's length
        je .resident
        mov al, [0x82]
        cmp al, 'O'
        je .own
        cmp al, 'F'
        je .forty
        cmp al, 'H'                 ; SNAP HIGH: resident to 8200:0000, hooking nothing
        jne .now
        mov dx, 0x8200
        mov ax, cs
        sub dx, ax
        mov ax, 0x3100
        int 0x21
.forty:
        mov ax, 0x0001
        int 0x10
        mov ax, 0x4C00
        int 0x21
.own:                               ; SNAP OWN: resident to 7100:0000, with the pattern
        mov ax, 0x7100
        mov bx, cs
        sub ax, bx
        mov [keep], ax
        push es
        mov ax, 0x7000
        mov es, ax
        xor di, di
        mov cx, 512
        mov al, 3
.fill:
        stosb
        add al, 7
        loop .fill
        pop es
        jmp short .resident
.now:
        mov word [serial], 9999
        call snapshot
        mov ax, 0x4C00
        int 0x21
.resident:                          ; the InDOS flag and the 21h vector are taken above
        mov ax, 0x3516
        int 0x21
        mov [old16], bx
        mov [old16 + 2], es
        mov ax, 0x352F
        int 0x21
        mov [old2f], bx
        mov [old2f + 2], es
        mov ax, 0x2516
        mov dx, int16
        int 0x21
        mov ax, 0x2521
        mov dx, int21
        int 0x21
        mov ax, 0x252F
        mov dx, int2f
        int 0x21
        mov dx, [keep]
        mov ax, 0x3100
        int 0x21
