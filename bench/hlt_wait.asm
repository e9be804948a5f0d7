; HLTWAIT.COM, the DOSBox idle bench's peer: waits for a key as a small program does that rests
; the processor between its polls of the keyboard BIOS, then ends.
bits 16
org 0x100
poll:
        mov ah, 0x01
        int 0x16
        jnz done
        sti
        hlt
        jmp poll
done:
        mov ax, 0x4C00
        int 0x21
