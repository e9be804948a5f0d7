# The plan of the layers, each library once: its folders under src/ and what it may use. The
# native build, the web page's and the DOS build read it (cmake/plan_reader.cmake; numora_layer in
# cmake/layers.cmake builds a library of it); ctest's layers.plan_in_docs holds the tables of
# docs/HACKING.md and README.md to it.
#
# numora_plan(LIBRARY FOLDERS f... [USES library...] [SEES path...] [SHOWS path...])
#   USES: the libraries whose headers it may include (what each shows) and that it links.
#   SEES: more of src/ it may include, a folder or a file.
#   SHOWS: what its users may include of it; by default its folders and what its USES show.

# The run time: the interface the system sees, and the console and heap above the machine seam.
numora_plan(numora_rt FOLDERS rt)

# The system, from the same sources in every build.
numora_plan(numora_system FOLDERS app ui music effects base USES numora_rt)

# The stand-in PC. Hosts see only its seam, what they hand over and take.
numora_plan(numora_pc FOLDERS pc USES numora_rt
            SHOWS pc/seam rt/bios_data.h)

# The DOS run time: the machine seam on a real PC, and the program's entry.
numora_plan(numora_dos_runtime FOLDERS dos USES numora_rt SEES app/main_sequence.h)

# The host of every test: it alone sees the whole PC, since its tests look inside it.
numora_plan(numora_headless FOLDERS host/headless USES numora_pc numora_rt SEES pc)

# What the real hosts share, a library of each kind.
numora_plan(numora_host_text FOLDERS host/text USES numora_pc)
numora_plan(numora_host_vga FOLDERS host/vga USES numora_host_text)
numora_plan(numora_host_machine FOLDERS host/machine USES numora_pc)
numora_plan(numora_sdl FOLDERS host/sdl)
numora_plan(numora_sound FOLDERS host/sound USES numora_sdl)
numora_plan(numora_host_run FOLDERS host/run USES numora_host_machine numora_host_text numora_sound)

# The hosts people use.
numora_plan(numora_terminal FOLDERS host/terminal USES numora_host_run)
numora_plan(numora_window FOLDERS host/window USES numora_host_run numora_host_vga numora_sdl)
numora_plan(numora_web_host FOLDERS host/web USES numora_host_machine numora_host_vga)
