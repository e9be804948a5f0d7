/* NUMORA.EXE as one flat image: the MZ header, the code (CS = the load segment, offset 0), and
   the data (DS = SS = the next paragraph after the code, offset 0). No relocations: each part
   starts at offset 0 of its own segment. The data segment is 64 KB: data, bss, then the stack
   down from its top; the heap starts above it. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
  .header 0 : AT(0)
  {
    SHORT(0x5A4D)                                   /* "MZ" */
    SHORT(__file_bytes % 512)                       /* bytes in the last page */
    SHORT((__file_bytes + 511) / 512)               /* pages */
    SHORT(0)                                        /* relocations */
    SHORT(__header_bytes / 16)                      /* header paragraphs */
    SHORT((0x10000 - __data_bytes) / 16)            /* paragraphs the rest of the data segment needs */
    SHORT(0xFFFF)                                   /* all the memory there is: the heap */
    SHORT(__code_paragraphs)                        /* SS, relative to the load segment */
    SHORT(0xFFFE)                                   /* SP */
    SHORT(0)                                        /* checksum */
    SHORT(0)                                        /* IP */
    SHORT(0)                                        /* CS, relative to the load segment */
    SHORT(0x1C)                                     /* where relocations would be */
    SHORT(0)                                        /* overlay */
    LONG(0)
  }
  __header_bytes = 32;

  .text 0 : AT(__header_bytes)
  {
    *(.start)
    *(.text .text.*)
    . = ALIGN(16);
  }
  __code_bytes = SIZEOF(.text);
  __code_paragraphs = __code_bytes / 16;

  .data 0 : AT(__header_bytes + __code_bytes)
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
  __data_bytes = SIZEOF(.data);
  __file_bytes = __header_bytes + __code_bytes + __data_bytes;

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame*) *(.fini_array*) *(.dtors*) }
}
