/* NUMORA.EXE as one flat image: the MZ header, then everything at offsets from the image's start
   in both modes: the 16-bit part (start.asm's .start, CS = DS = the load segment), the 32-bit
   code, the data, the bss, and the low areas that the file does not carry: the protected-mode
   stack, the real-mode stack (SS:SP in the header), the interrupt table and VCPI's page tables.
   No relocations: the descriptors are based at the image's start. The heap starts above it. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

__header_bytes = 32;
__pm_stack_bytes = 16384;
__rm_stack_bytes = 4096;

SECTIONS
{
  .header 0 : AT(0)
  {
    SHORT(0x5A4D)                                   /* "MZ" */
    SHORT(__file_bytes % 512)                       /* bytes in the last page */
    SHORT((__file_bytes + 511) / 512)               /* pages */
    SHORT(0)                                        /* relocations */
    SHORT(__header_bytes / 16)                      /* header paragraphs */
    SHORT(__extra_paragraphs)                       /* what the bss and the low areas need */
    SHORT(0xFFFF)                                   /* all the memory there is: the heap */
    SHORT(__rm_stack / 16)                          /* SS, relative to the load segment */
    SHORT(__rm_stack_bytes)                         /* SP */
    SHORT(0)                                        /* checksum */
    SHORT(_start)                                   /* IP */
    SHORT(0)                                        /* CS, relative to the load segment */
    SHORT(0x1C)                                     /* where relocations would be */
    SHORT(0)                                        /* overlay */
    LONG(0)
  }

  /* Each part at its offset from the image's start in the file too: the file is the image. */
  .start 0 : AT(__header_bytes)
  {
    *(.start)
  }
  .startdata : AT(__header_bytes + ADDR(.startdata))
  {
    *(.startdata)
    . = ALIGN(16);
  }
  __start_bytes = ADDR(.startdata) + SIZEOF(.startdata);

  .text : AT(__header_bytes + ADDR(.text))
  {
    *(.text .text.*)
    . = ALIGN(16);
  }

  .data : AT(__header_bytes + ADDR(.data))
  {
    *(.rodata .rodata.*)
    *(.data .data.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    . = ALIGN(16);
  }
  __load_bytes = ADDR(.data) + SIZEOF(.data);
  __file_bytes = __header_bytes + __load_bytes;

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }

  .low (NOLOAD) :
  {
    . += __pm_stack_bytes;
    __pm_stack_top = .;
    __rm_stack = .;
    . += __rm_stack_bytes;
    __idt = .;
    . += 256 * 8;
    __paging = .;
    . += 3 * 4096;                                  /* a directory and a table, on 4 KB pages */
    __image_end = .;
  }
  __extra_paragraphs = (__image_end - __load_bytes + 15) / 16;

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame*) *(.fini_array*) *(.dtors*) }
}

/* What the MZ header and real mode can hold. */
ASSERT(__start_bytes <= 0x10000, "start.asm's 16-bit part must lie in the image's first 64 KB")
ASSERT(__rm_stack % 16 == 0 && __rm_stack / 16 <= 0xFFFF, "the real-mode stack's segment must fit the header")
ASSERT(__extra_paragraphs <= 0xFFFF, "the bss and the low areas must fit the header's count")
ASSERT(__image_end < 0xA0000, "the image must fit in conventional memory")
ASSERT(__file_bytes < 102400, "NUMORA.EXE must stay under 100 KB")
