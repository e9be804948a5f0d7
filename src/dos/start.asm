; The program's first instructions and everything that must be written by hand: the checks of
; the machine, the entry into 32-bit protected mode in the way the machine allows, the calls of
; real-mode services from there, the hardware interrupts passed down to their real-mode handlers,
; the Ctrl-Break and Ctrl-C handlers, port I/O and the block copies.
;
; Every address is an offset from the image's start, in both modes: real mode runs with CS = DS =
; the load segment (the 16-bit part lies in the image's first 64 KB), protected mode with code and
; data descriptors based at the image's start with 4 GB limits, so that an offset below the
; image's start reaches the memory below it by wrapping round. The C++ code is 32-bit code and
; passes its first three arguments in EAX, EDX, ECX (-mregparm=3).
;
; The ways in (the first that the machine offers):
;   DPMI  a host answers int 2Fh AX=1687h: the program becomes its 32-bit client and reaches real
;         mode through its calls (DPMI 0.9: 0000h, 0003h, 0007h-0009h, 0300h);
;   VCPI  an EMS driver offers VCPI (int 67h AX=DE00h): its switch calls, with the program's own
;         descriptor and interrupt tables and a page directory over the page table VCPI fills;
;   raw   plain real mode: CR0's PE bit set and cleared here. All memory used lies below 1 MB,
;         so the A20 line is never touched.
; A V86 monitor that offers neither is refused in one line.
bits 16

extern dos_start
extern dos_fault
extern __bss_start
extern __bss_end
extern __pm_stack_top
extern __idt
extern __paging
extern __image_end

KIND_RAW equ 1
KIND_VCPI equ 2
KIND_DPMI equ 3

CODE32 equ 0x08
DATA32 equ 0x10
CODE16 equ 0x18
DATA16 equ 0x20
TSS_SEL equ 0x28
VCPI_SEL equ 0x30                   ; three descriptors VCPI fills

; The register block of a software-interrupt call, as rt::Regs lays it out (dos/memory.cpp
; holds the C++ side to these offsets).
REG_AX equ 0
REG_BX equ 2
REG_CX equ 4
REG_DX equ 6
REG_BP equ 8
REG_SI equ 10
REG_DI equ 12
REG_DS equ 14
REG_ES equ 16
REG_FLAGS equ 18
REGS_BYTES equ 20

section .start progbits alloc exec write align=16
global _start
_start:
        ; DOS hands over DS = ES = the PSP, CS = the load segment, SS:SP = the real-mode stack.
        mov bp, es
        mov ax, cs
        mov ds, ax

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
        cld
        mov [dos_psp_segment], bp
        mov [dos_load_segment], cs
        mov [rm_stack], sp
        mov [rm_stack + 2], ss
        mov [rm_far + 2], cs
        movzx eax, word [dos_load_segment]
        shl eax, 4
        mov [dos_image_base], eax
        mov bx, CODE32
        call set_base
        mov bx, DATA32
        call set_base
        mov bx, CODE16
        call set_base
        mov bx, DATA16
        call set_base
        push eax
        add eax, tss
        mov bx, TSS_SEL
        call set_base
        pop eax
        lea edx, [eax + gdt]
        mov [gdtr + 2], edx
        lea edx, [eax + __idt]
        mov [idtr + 2], edx

        call dpmi_probe
        jnc dpmi_enter
        call vcpi_probe
        jnc .vcpi
        smsw ax
        test al, 1
        jnz .v86                    ; V86 mode (PE set) without VCPI or DPMI
        mov byte [dos_entry_kind], KIND_RAW
        jmp short .enter
.vcpi:
        call vcpi_setup
        jc .v86
        mov byte [dos_entry_kind], KIND_VCPI
.enter:
        cli
        mov dword [pm_esp], __pm_stack_top
        mov dword [pm_continue], pm_first
        jmp go_prot

.old_dos:
        mov dx, old_dos_text
        jmp short .refuse
.v86:
        mov dx, v86_text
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

; The base in EAX into the descriptor at gdt + BX.
set_base:
        mov [gdt + bx + 2], ax
        ror eax, 16
        mov [gdt + bx + 4], al
        mov [gdt + bx + 7], ah
        ror eax, 16
        ret

; VCPI: an EMS driver (its device name at the vector's segment) that answers DE00h. CF when none.
vcpi_probe:
        push es
        xor ax, ax
        mov es, ax
        mov es, [es:0x67 * 4 + 2]
        mov ax, es
        test ax, ax
        jz .none
        cmp dword [es:0x0A], "EMMX"
        jne .none
        cmp dword [es:0x0E], "XXX0"
        jne .none
        mov ax, 0xDE00
        int 0x67
        test ah, ah
        jnz .none
        pop es
        clc
        ret
.none:
        pop es
        stc
        ret

; VCPI's page table for the first megabyte under a page directory of the program's own, VCPI's
; three descriptors in the table, its entry point, the interrupt controllers' vectors and the
; structure of the switch into protected mode. CF when VCPI refuses.
vcpi_setup:
        push es
        mov eax, [dos_image_base]
        add eax, __paging + 0xFFF
        and eax, 0xFFFFF000         ; the page directory, then the page table
        mov [vcpi_switch + 0], eax  ; (the directory's physical address, below)
        shr eax, 4
        mov es, ax
        xor di, di
        xor eax, eax
        mov cx, 2 * 4096 / 4
        rep stosd
        mov di, 4096
        mov si, gdt + VCPI_SEL
        mov ax, 0xDE01
        int 0x67
        test ah, ah
        jnz .failed
        mov [vcpi_entry], ebx
        mov ecx, [vcpi_switch + 0]
        shr ecx, 12
        inc ecx
        mov ax, 0xDE06              ; the page table's physical address
        int 0x67
        test ah, ah
        jnz .failed
        or dl, 7                    ; present, writable, user
        mov [es:0], edx
        mov ecx, [vcpi_switch + 0]
        shr ecx, 12
        mov ax, 0xDE06              ; the directory's
        int 0x67
        test ah, ah
        jnz .failed
        mov [vcpi_switch + 0], edx
        mov ax, 0xDE0A
        int 0x67
        test ah, ah
        jnz .failed
        mov [irq_base], bl
        mov [irq_base + 1], cl
        mov eax, [dos_image_base]
        lea edx, [eax + gdtr]
        mov [vcpi_switch + 4], edx
        lea edx, [eax + idtr]
        mov [vcpi_switch + 8], edx
        add eax, vcpi_switch
        mov [vcpi_switch_linear], eax
        pop es
        clc
        ret
.failed:
        pop es
        stc
        ret

; DPMI: a host that takes 32-bit clients. CF when none.
dpmi_probe:
        mov ax, 0x1687
        int 0x2F
        test ax, ax
        jnz .none
        test bl, 1
        jz .none
        mov [dpmi_entry], di
        mov [dpmi_entry + 2], es
        mov [dpmi_paragraphs], si
        clc
        ret
.none:
        stc
        ret

; Becomes the host's 32-bit client, with its private data above the program's low areas, then
; descriptors of the program's own for 32-bit code and data.
dpmi_enter:
        mov byte [dos_entry_kind], KIND_DPMI
        mov eax, [dos_image_base]
        add eax, __image_end + 15
        shr eax, 4
        mov es, ax                  ; the host's data, above the image (dos/start.cpp knows)
        add ax, [dpmi_paragraphs]
        jc .refused
        mov bx, [dos_psp_segment]
        push ds
        mov ds, bx
        cmp ax, [2]                 ; the end of the program's memory
        pop ds
        ja .refused
        mov ax, 1
        call far [dpmi_entry]
        jc .refused
        ; Protected mode, 16-bit: CS, DS, SS the host's selectors for them, ES the PSP's.
        xor ax, ax
        mov cx, 2
        int 0x31                    ; two descriptors
        jc .ended
        mov [dpmi_code32], ax
        mov ax, 0x0003
        int 0x31                    ; the step from one to the next
        add ax, [dpmi_code32]
        mov [dpmi_data32], ax
        mov ax, cs                  ; the host's ring, which the descriptors must have
        and ax, 3
        shl al, 5
        mov cx, 0xC09B              ; 32-bit code, page granular
        or cl, al
        mov bx, [dpmi_code32]
        call dpmi_describe
        jc .ended
        mov cx, 0xC093              ; 32-bit data
        or cl, al
        mov bx, [dpmi_data32]
        call dpmi_describe
        jc .ended
        mov ax, [dpmi_code32]
        mov [dpmi_far + 4], ax
        mov ax, [dpmi_data32]
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov esp, __pm_stack_top
        o32 jmp far [cs:dpmi_far]
.ended:                             ; a client already, whose DOS calls pass no pointers: only the status
        mov ax, 0x4C01
        int 0x21
.refused:
        mov dx, dpmi_text
        jmp _start.refuse

; The descriptor BX: the access rights in CX, the image's base and a 4 GB limit. CF on refusal.
dpmi_describe:
        push ax
        mov ax, 0x0009
        int 0x31
        jc .done
        mov dx, [dos_image_base]
        mov cx, [dos_image_base + 2]
        mov ax, 0x0007
        int 0x31
        jc .done
        mov dx, 0xFFFF
        mov cx, 0xFFFF
        mov ax, 0x0008
        int 0x31
.done:
        pop ax
        ret

; From real (or V86) mode into 32-bit protected mode, with interrupts off: ESP from pm_esp, on at
; the address in pm_continue.
go_prot:
        cmp byte [cs:dos_entry_kind], KIND_VCPI
        je .vcpi
        mov ax, cs
        mov ds, ax
        o32 lgdt [gdtr]
        o32 lidt [idtr]
        mov eax, cr0
        or al, 1
        mov cr0, eax
        jmp dword CODE32:pm_side
.vcpi:
        mov ax, cs
        mov ds, ax
        and byte [gdt + TSS_SEL + 5], 0xFD  ; the task is loaded afresh: not busy
        mov esi, [vcpi_switch_linear]
        mov ax, 0xDE0C
        int 0x67                    ; on at pm_side

; The real-mode side of go_real, with CS the load segment: the data segments and the stack.
real_side:
        mov ax, cs
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        lss sp, [rm_stack]
        movzx esp, sp
        cmp byte [dos_entry_kind], KIND_VCPI
        je .interrupts_set
        lidt [rm_idtr]
.interrupts_set:
        jmp word [rm_continue]

; The way down from 32-bit protected mode: 16-bit code, then real mode.
pm16_side:
        mov ax, DATA16
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov eax, cr0
        and al, 0xFE
        mov cr0, eax
        jmp far [cs:rm_far]

; A hardware interrupt passed down: the real-mode vector called as INT calls it.
rm_reflect:
        xor bx, bx
        mov es, bx
        mov bl, [reflect_vector]
        shl bx, 2
        pushf
        call far [es:bx]
        cli
        jmp go_prot

; A software interrupt with the register block's registers (the vector called as INT calls it,
; with the interrupts on after it).
rm_intr:
        xor bx, bx
        mov es, bx
        mov bl, [intr_vector]
        shl bx, 2
        mov eax, [es:bx]
        mov [intr_target], eax
        mov ax, [rm_regs + REG_FLAGS]
        or ax, 0x0200               ; the flags INT would push: interrupts on after it, no trap
        and ax, 0xFEFF
        push ax
        mov es, [rm_regs + REG_ES]
        mov bx, [rm_regs + REG_BX]
        mov cx, [rm_regs + REG_CX]
        mov dx, [rm_regs + REG_DX]
        mov bp, [rm_regs + REG_BP]
        mov si, [rm_regs + REG_SI]
        mov di, [rm_regs + REG_DI]
        mov ax, [rm_regs + REG_AX]
        mov ds, [rm_regs + REG_DS]
        call far [cs:intr_target]
        mov [cs:rm_regs + REG_AX], ax
        mov [cs:rm_regs + REG_BX], bx
        mov [cs:rm_regs + REG_CX], cx
        mov [cs:rm_regs + REG_DX], dx
        mov [cs:rm_regs + REG_BP], bp
        mov [cs:rm_regs + REG_SI], si
        mov [cs:rm_regs + REG_DI], di
        mov [cs:rm_regs + REG_DS], ds
        mov [cs:rm_regs + REG_ES], es
        pushf
        pop word [cs:rm_regs + REG_FLAGS]
        cli
        jmp go_prot

; The end, through DOS.
rm_exit:
        mov ah, 0x4C
        mov al, [exit_code]
        int 0x21

; Interrupt 1Bh, which the BIOS calls on Ctrl+Break: noted, for TakeBreak.
global dos_break_handler
dos_break_handler:
        mov byte [cs:break_flag], 1
        iret

; Interrupt 23h, which DOS calls on Ctrl+C: the run goes on (the console layer decides).
global dos_ctrl_c_handler
dos_ctrl_c_handler:
        iret

; What the 16-bit part keeps, in the first 64 KB.
section .startdata progbits alloc noexec write align=16
global dos_image_base
dos_image_base: dd 0
global dos_load_segment
dos_load_segment: dw 0
global dos_psp_segment
dos_psp_segment: dw 0
global dos_entry_kind
dos_entry_kind: db 0
break_flag: db 0
intr_vector: db 0
reflect_vector: db 0
exit_code: db 0
irq_base: db 0x08, 0x70            ; the interrupt controllers' vectors, as the BIOS sets them
align 4
pm_esp: dd 0
pm_continue: dd 0
rm_continue: dw 0
rm_stack: dw 0, 0                   ; SP, SS as DOS set them
rm_far: dw real_side, 0
intr_target: dd 0
rm_regs: times REGS_BYTES db 0
vcpi_entry: dd 0
        dw VCPI_SEL
vcpi_switch_linear: dd 0
vcpi_switch:                        ; CR3, GDTR and IDTR (linear), LDTR, TR, EIP, CS
        dd 0, 0, 0
        dw 0, TSS_SEL
        dd pm_side
        dw CODE32
dpmi_entry: dd 0
global dos_dpmi_paragraphs
dos_dpmi_paragraphs:
dpmi_paragraphs: dw 0
dpmi_code32: dw 0
dpmi_data32: dw 0
dpmi_far: dd dpmi_side
        dw 0
align 8
gdt:    dq 0
        dw 0xFFFF, 0, 0x9A00, 0x00CF  ; 08h: 32-bit code, 4 GB
        dw 0xFFFF, 0, 0x9200, 0x00CF  ; 10h: 32-bit data, 4 GB
        dw 0xFFFF, 0, 0x9A00, 0x0000  ; 18h: 16-bit code, 64 KB (the way down)
        dw 0xFFFF, 0, 0x9200, 0x0000  ; 20h: 16-bit data, 64 KB (real mode's limits)
        dw 103, 0, 0x8900, 0x0000     ; 28h: the task state (VCPI loads TR)
        dq 0, 0, 0                    ; 30h-40h: VCPI's
gdt_end:
gdtr:   dw gdt_end - gdt - 1
        dd 0
idtr:   dw 256 * 8 - 1
        dd 0
rm_idtr: dw 0x3FF
        dd 0
tss:    times 104 db 0
no386_text: db "Numora needs a 386 or later processor: run it on a 386, a 486 or a newer PC.", 13, 10, "$"
old_dos_text: db "Numora needs DOS 3.3 or later: start the PC with a newer DOS.", 13, 10, "$"
v86_text: db "Numora needs VCPI or DPMI under V86: drop EMM386's NOVCPI, or load a DPMI host.", 13, 10, "$"
dpmi_text: db "Numora cannot become a client of this DPMI host: start DOS without it.", 13, 10, "$"

bits 32
section .text
; The protected-mode side of go_prot: the data segments and the stack, then on.
pm_side:
        mov ax, DATA32
        mov ds, ax
        mov es, ax
        mov fs, ax
        mov gs, ax
        mov ss, ax
        mov esp, [pm_esp]
        jmp [pm_continue]

; Under DPMI, the first protected-mode instruction of 32-bit code.
dpmi_side:
        jmp pm_start

; The first entry: the interrupt table, the bss, then dos_start(the PSP's segment).
pm_first:
        mov edi, __idt
        xor ecx, ecx
.fill:
        mov eax, fault_entry
        cmp cl, [irq_base]
        jb .gate
        mov dl, [irq_base]
        add dl, 8
        cmp cl, dl
        jb .irq
        cmp cl, [irq_base + 1]
        jb .gate
        mov dl, [irq_base + 1]
        add dl, 8
        cmp cl, dl
        jae .gate
        sub cl, [irq_base + 1]
        add cl, 8
        jmp short .stub
.irq:
        sub cl, [irq_base]
.stub:
        movzx eax, cl
        imul eax, eax, irq_stub_1 - irq_stub_0
        add eax, irq_stub_0
        mov ecx, edi
        sub ecx, __idt
        shr ecx, 3
.gate:
        mov [edi], ax
        mov word [edi + 2], CODE32
        mov word [edi + 4], 0x8E00  ; 32-bit interrupt gate
        shr eax, 16
        mov [edi + 6], ax
        add edi, 8
        inc ecx
        cmp ecx, 256
        jb .fill
pm_start:
        mov edi, __bss_start
        mov ecx, __bss_end
        sub ecx, edi
        xor al, al
        rep stosb
        cmp byte [dos_entry_kind], KIND_DPMI
        je .interrupts_on           ; a client's interrupts are the host's, and on
        sti
.interrupts_on:
        movzx eax, word [dos_psp_segment]
        xor ebp, ebp
        call dos_start
.hang:
        jmp .hang

; The hardware interrupts: each stub pushes its line (0-15).
irq_stub_0:
%assign line 0
%rep 16
        push dword line
        jmp near irq_reflect
%if line = 0
irq_stub_1:
%endif
%assign line line + 1
%endrep

; A hardware interrupt in protected mode: its real-mode handler, in real mode, then back.
irq_reflect:
        pushad
        push ds
        push es
        push fs
        push gs
        mov ax, DATA32
        mov ds, ax
        mov es, ax
        mov eax, [esp + 48]         ; the line
        mov bl, [irq_base + 1]
        sub al, 8
        jae .vector
        ; The master controller's vectors may be the processor's exceptions 8-15 too: only a
        ; line the controller is serving is an interrupt (its in-service register says).
        add al, 8
        movzx ecx, al
        mov al, 0x0B
        out 0x20, al
        in al, 0x20
        mov dl, al
        mov al, 0x0A                ; back to reading the request register, as the BIOS left it
        out 0x20, al
        bt edx, ecx
        jnc .not_served
        mov al, cl
        mov bl, [irq_base]
.vector:
        add al, bl
        mov [reflect_vector], al
        mov word [rm_continue], rm_reflect
        mov dword [pm_continue], .back
        jmp go_real
.back:
        pop gs
        pop fs
        pop es
        pop ds
        popad
        add esp, 4
        iretd

.not_served:
        cmp cl, 7                   ; a spurious interrupt on the last line: nothing to serve
        je .back
        cmp byte [irq_base], 0x20   ; moved clear of the exceptions: a spurious one, no more
        jae .back

; A processor exception: the end, through the run time.
fault_entry:
        mov ax, DATA32
        mov ds, ax
        mov es, ax
        mov ss, ax
        mov esp, __pm_stack_top
        call dos_fault
        jmp fault_entry

; To real (or V86) mode, with interrupts off: on at the address in rm_continue, on the real-mode
; stack. Comes back through go_prot to the address in pm_continue, with this ESP.
go_real:
        mov [pm_esp], esp
        cmp byte [dos_entry_kind], KIND_VCPI
        je .vcpi
        jmp CODE16:pm16_side
.vcpi:
        movzx eax, word [dos_load_segment]
        movzx ebx, word [rm_stack + 2]
        movzx ecx, word [rm_stack]
        push eax                    ; GS
        push eax                    ; FS
        push eax                    ; DS
        push eax                    ; ES
        push ebx                    ; SS
        push ecx                    ; ESP
        push dword 0                ; EFLAGS (VCPI's own)
        push eax                    ; CS
        push dword real_side        ; EIP
        mov ax, 0xDE0C
        call far [vcpi_entry]

; void dos_intr(int number, Regs* r): a software interrupt with the register block's registers.
global dos_intr
dos_intr:
        push ebp
        push ebx
        push esi
        push edi
        cmp byte [dos_entry_kind], KIND_DPMI
        je dpmi_intr
        mov esi, edx
        mov edi, rm_regs
        mov ecx, REGS_BYTES / 4
        rep movsd
        push edx
        pushfd
        cli
        mov [intr_vector], al
        mov word [rm_continue], rm_intr
        mov dword [pm_continue], .back
        jmp go_real
.back:
        popfd
        pop edi
        mov esi, rm_regs
        mov ecx, REGS_BYTES / 4
        rep movsd
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

; Under DPMI: the host's 0300h with a real-mode call structure on the stack (the host's stack).
dpmi_intr:
        sub esp, 52
        mov edi, esp
        push eax
        push edx
        xor eax, eax
        mov ecx, 13
        push edi
        rep stosd
        pop edi
        pop esi                     ; the register block
        movzx eax, word [esi + REG_DI]
        mov [edi + 0], eax
        movzx eax, word [esi + REG_SI]
        mov [edi + 4], eax
        movzx eax, word [esi + REG_BP]
        mov [edi + 8], eax
        movzx eax, word [esi + REG_BX]
        mov [edi + 16], eax
        movzx eax, word [esi + REG_DX]
        mov [edi + 20], eax
        movzx eax, word [esi + REG_CX]
        mov [edi + 24], eax
        movzx eax, word [esi + REG_AX]
        mov [edi + 28], eax
        mov ax, [esi + REG_FLAGS]
        mov [edi + 32], ax
        mov ax, [esi + REG_ES]
        mov [edi + 34], ax
        mov ax, [esi + REG_DS]
        mov [edi + 36], ax
        pop ebx                     ; the number
        movzx ebx, bl
        push esi
        xor ecx, ecx
        mov ax, 0x0300
        int 0x31
        pop esi
        mov ax, [edi + 0]
        mov [esi + REG_DI], ax
        mov ax, [edi + 4]
        mov [esi + REG_SI], ax
        mov ax, [edi + 8]
        mov [esi + REG_BP], ax
        mov ax, [edi + 16]
        mov [esi + REG_BX], ax
        mov ax, [edi + 20]
        mov [esi + REG_DX], ax
        mov ax, [edi + 24]
        mov [esi + REG_CX], ax
        mov ax, [edi + 28]
        mov [esi + REG_AX], ax
        mov ax, [edi + 32]
        mov [esi + REG_FLAGS], ax
        mov ax, [edi + 34]
        mov [esi + REG_ES], ax
        mov ax, [edi + 36]
        mov [esi + REG_DS], ax
        add esp, 52
        pop edi
        pop esi
        pop ebx
        pop ebp
        ret

; int dos_take_break(void): 1 when Ctrl+Break was pressed since the last call.
global dos_take_break
dos_take_break:
        xor eax, eax
        xchg al, [break_flag]
        ret

; uint8_t dos_in(int port), void dos_out(int port, int value)
global dos_in
dos_in:
        mov edx, eax
        xor eax, eax
        in al, dx
        ret
global dos_out
dos_out:
        xchg eax, edx
        out dx, al
        ret

; Interrupts off and on, with the previous state: uint32_t dos_interrupts_off(void),
; void dos_restore_interrupts(uint32_t flags).
global dos_interrupts_off
dos_interrupts_off:
        pushfd
        pop eax
        cli
        ret
global dos_restore_interrupts
dos_restore_interrupts:
        push eax
        popfd
        ret

; void dos_wait_for_interrupt(void): the processor rests until the next interrupt.
global dos_wait_for_interrupt
dos_wait_for_interrupt:
        sti
        hlt
        ret

; void dos_exit(int code): the end, through DOS in real mode (or the host's int 21h).
global dos_exit
dos_exit:
        cmp byte [dos_entry_kind], KIND_DPMI
        je .dpmi
        cli
        mov [exit_code], al
        mov word [rm_continue], rm_exit
        jmp go_real
.dpmi:
        mov ah, 0x4C
        int 0x21

; The block routines the compiler calls.
global memcpy
memcpy:
        push edi
        push esi
        mov edi, eax
        mov esi, edx
        rep movsb
        pop esi
        pop edi
        ret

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
        rep movsb
        cld
        jmp short .done
.forward:
        rep movsb
.done:
        pop esi
        pop edi
        ret

global memset
memset:
        push edi
        mov edi, eax
        xchg eax, edx
        rep stosb
        mov eax, edx
        pop edi
        ret

; No executable stack wanted (the ELF linker asks).
section .note.GNU-stack noalloc noexec nowrite progbits
