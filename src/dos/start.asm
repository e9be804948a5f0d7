; The program's first instructions, and the few routines that must be written by hand: the
; software-interrupt call, the Ctrl-Break and Ctrl-C handlers, and the block copies, which need
; 32-bit addressing that gcc's 16-bit string instructions lack.
;
; The code is 386 code in real mode ("unreal" mode: DS, ES and SS keep 4 GB limits), so that the
; C++ code's 32-bit offsets from the data segment reach all of conventional memory. Arguments
; come as the C++ code passes them (-mregparm=3): the first three in EAX, EDX, ECX.
bits 16

extern dos_start
extern __bss_start
extern __bss_end

section .start progbits alloc exec nowrite align=1
global _start
_start:
        ; DOS hands over DS = ES = the PSP, SS:SP = the data segment's top (the MZ header's).
        mov bp, es
        mov si, ss
        mov ds, si

        ; Until the processor is known to be a 386, only 8086 instructions: a 286 or an 8086
        ; must get as far as the refusal.
cpu 8086
        pushf
        pop ax
        mov cx, ax
        and ax, 0x0FFF              ; an 8086 keeps flags 12-15 set
        push ax
        popf
        pushf
        pop ax
        and ax, 0xF000
        cmp ax, 0xF000
        je .no386
        mov ax, 0x7000              ; a 286 in real mode keeps flags 12-14 clear
        push ax
        popf
        pushf
        pop ax
        test ax, 0x7000
        jz .no386
        push cx
        popf
cpu 386

        ; DOS 3.3 or later (AL the major version, AH the minor; DOS 1 leaves AL at 0).
        mov ah, 0x30
        int 0x21
        cmp al, 3
        jb .old_dos
        ja .dos_ok
        cmp ah, 30
        jb .old_dos
.dos_ok:

        ; A 387 or better: a control word that reads back, and affine infinities (a 287 treats
        ; +inf and -inf as equal).
        fninit
        mov word [fpu_probe], 0x5A5A
        fnstsw [fpu_probe]
        cmp byte [fpu_probe], 0
        jne .no387
        fnstcw [fpu_probe]
        mov ax, [fpu_probe]
        and ax, 0x103F
        cmp ax, 0x003F
        jne .no387
        fld1
        fldz
        fdivp st1, st0
        fld st0
        fchs
        fcompp
        fnstsw ax
        sahf
        je .no387
        fninit

        ; A V86 monitor (EMM386, a multitasker's DOS box) keeps the segment limits at 64 KB.
        smsw ax
        test al, 1
        jnz .v86

        ; Unreal mode: for a moment in protected mode, load the data segments from a descriptor
        ; with a 4 GB limit; back in real mode they keep the limit.
        xor eax, eax
        mov ax, ds
        shl eax, 4
        add eax, gdt
        mov [gdt_pointer + 2], eax
        cli
        lgdt [gdt_pointer]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp short .protected
.protected:
        mov bx, 8
        mov ds, bx
        mov es, bx
        mov ss, bx
        and al, 0xFE
        mov cr0, eax
        jmp short .real
.real:
        mov ds, si
        mov es, si
        mov ss, si
        sti
        cld

        ; bss, then a stack pointer without stray high bits.
        mov edi, __bss_start
        mov ecx, __bss_end
        sub ecx, edi
        xor al, al
        a32 rep stosb
        movzx esp, sp
        ; dos_start(the PSP's segment, kept in BP since the start): never returns.
        movzx eax, bp
        xor ebp, ebp
        call dword dos_start
.hang:
        hlt
        jmp .hang

.old_dos:
        mov dx, old_dos_text
        jmp short .refuse
cpu 8086
.no386:
        mov dx, no386_text
.refuse:
        mov ah, 0x09
        int 0x21
        mov ax, 0x4C01
        int 0x21
cpu 386
.no387:
        fninit
        mov dx, no387_text
        jmp short .refuse
.v86:
        mov dx, v86_text
        jmp short .refuse

section .text
; Set by the Ctrl-Break handler, read and cleared by dos_take_break.
break_flag: db 0

; Interrupt 1Bh, which the BIOS calls on Ctrl+Break: noted, for the console layer to act on.
global dos_break_handler
dos_break_handler:
        mov byte [cs:break_flag], 1
        iret

; Interrupt 23h, which DOS calls on Ctrl+C: the run goes on (the console layer decides).
global dos_ctrl_c_handler
dos_ctrl_c_handler:
        iret

; int dos_take_break(void): 1 when Ctrl+Break was pressed since the last call.
global dos_take_break
dos_take_break:
        xor eax, eax
        xchg al, [cs:break_flag]
        o32 ret

; void dos_intr(int number, Regs* r): a software interrupt with the register block's registers.
; Regs: ax 0, bx 2, cx 4, dx 6, bp 8, si 10, di 12, ds 14, es 16, flags 18.
global dos_intr
dos_intr:
        push ebp
        push ebx
        push esi
        push edi
        push ds
        push es
        mov [cs:.number], al
        jmp short .loaded           ; the new number is fetched after a jump
.loaded:
        mov ebx, edx
        push ebx
        mov ax, [ebx + 16]
        mov es, ax
        mov ax, [ebx + 0]
        mov cx, [ebx + 4]
        mov dx, [ebx + 6]
        mov si, [ebx + 10]
        mov di, [ebx + 12]
        push word [ebx + 14]
        push word [ebx + 2]
        push word [ebx + 8]
        pop bp
        pop bx
        pop ds
        db 0xCD                     ; int imm8
.number:
        db 0
        push ds
        push bx
        push bp
        pushf
        sti                         ; a service that ends with RETF 2 may leave interrupts off
        push ss
        pop ds
        mov bp, sp
        mov ebx, [bp + 8]
        mov [ebx + 0], ax
        mov [ebx + 4], cx
        mov [ebx + 6], dx
        mov [ebx + 10], si
        mov [ebx + 12], di
        mov [ebx + 16], es
        mov ax, [bp + 0]
        mov [ebx + 18], ax
        mov ax, [bp + 2]
        mov [ebx + 8], ax
        mov ax, [bp + 4]
        mov [ebx + 2], ax
        mov ax, [bp + 6]
        mov [ebx + 14], ax
        add sp, 12
        pop es
        pop ds
        pop edi
        pop esi
        pop ebx
        pop ebp
        cld
        o32 ret

; uint8_t dos_in(int port), void dos_out(int port, int value)
global dos_in
dos_in:
        mov edx, eax
        xor eax, eax
        in al, dx
        o32 ret
global dos_out
dos_out:
        xchg eax, edx
        out dx, al
        o32 ret

; Interrupts off and on, with the previous state: uint32_t dos_interrupts_off(void),
; void dos_restore_interrupts(uint32_t flags).
global dos_interrupts_off
dos_interrupts_off:
        pushfd
        pop eax
        cli
        o32 ret
global dos_restore_interrupts
dos_restore_interrupts:
        push eax
        popfd
        o32 ret

; void dos_exit(int code): the end, through DOS.
global dos_exit
dos_exit:
        mov ah, 0x4C
        int 0x21
        jmp dos_exit

; The block routines the compiler calls, with 32-bit addresses (ES = DS throughout).
global memcpy
memcpy:
        push edi
        push esi
        mov edi, eax
        mov esi, edx
        a32 rep movsb
        pop esi
        pop edi
        o32 ret

global memmove
memmove:
        push edi
        push esi
        mov edi, eax
        mov esi, edx
        cmp edi, esi
        jbe .forward
        lea esi, [esi + ecx - 1]
        lea edi, [edi + ecx - 1]
        std
        a32 rep movsb
        cld
        jmp short .done
.forward:
        a32 rep movsb
.done:
        pop esi
        pop edi
        o32 ret

global memset
memset:
        push edi
        mov edi, eax
        xchg eax, edx
        a32 rep stosb
        mov eax, edx
        pop edi
        o32 ret

section .data
fpu_probe: dw 0
; Descriptor 0 unused; descriptor 8: data, base 0, limit 4 GB (4 KB granules), 16-bit.
align 8
gdt:    dq 0
        dw 0xFFFF, 0x0000
        db 0x00, 0x92, 0x8F, 0x00
gdt_pointer:
        dw 15
        dd 0
no386_text: db "Numora needs a 386 or later processor: run it on a 386, a 486 or a newer PC.", 13, 10, "$"
old_dos_text: db "Numora needs DOS 3.3 or later: start the PC with a newer DOS.", 13, 10, "$"
no387_text: db "Numora needs a 387 maths coprocessor (or a 486DX or later).", 13, 10, "$"
v86_text: db "Numora cannot run under a V86 monitor (EMM386, a DOS box): start DOS without it.", 13, 10, "$"

; No executable stack wanted (the ELF linker asks).
section .note.GNU-stack noalloc noexec nowrite progbits
