# Lays out the install disk in DISK: ledginst, SETUP.INF, the program with its icon, the help
# pages, readme.txt and the chime. The two programs go on the disk stripped; their debugging
# information stays in SYMBOLS (<name>.debug, named in the program by a debug link, so a debugger
# given that folder finds it). Run with cmake -P and the -D values named below.
foreach(var DISK SYMBOLS OBJCOPY LEDGINST PROGRAM ICON CHIME HELP_DIR README)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "make_disk.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${DISK} ${SYMBOLS})
file(MAKE_DIRECTORY ${DISK}/help ${SYMBOLS})
foreach(binary IN ITEMS ${LEDGINST} ${PROGRAM})
    get_filename_component(name ${binary} NAME)
    set(debug ${SYMBOLS}/${name}.debug)
    execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${binary} ${debug}
        RESULT_VARIABLE kept)
    execute_process(COMMAND ${OBJCOPY} --strip-all --add-gnu-debuglink=${debug}
                            ${binary} ${DISK}/${name}
        RESULT_VARIABLE stripped)
    if(NOT kept EQUAL 0 OR NOT stripped EQUAL 0)
        message(FATAL_ERROR "Cannot strip ${binary} for the install disk")
    endif()
    file(CHMOD ${DISK}/${name} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
file(COPY_FILE ${ICON} ${DISK}/ledgerly.png)
file(COPY_FILE ${CHIME} ${DISK}/chimes.wav)
file(COPY_FILE ${README} ${DISK}/readme.txt)
file(GLOB pages RELATIVE ${HELP_DIR} ${HELP_DIR}/*.html)
list(SORT pages)

set(inf "; The files of the Ledgerly install disk, read by ledginst.\n")
string(APPEND inf "; [Files] go to the destination folder, [DLLFiles] to the folder lib beside the program.\n")
string(APPEND inf "[Files]\nledgerly\nledgerly.png\nchimes.wav\nreadme.txt\n")
foreach(page IN LISTS pages)
    file(COPY_FILE ${HELP_DIR}/${page} ${DISK}/help/${page})
    string(APPEND inf "help/${page}\n")
endforeach()
string(APPEND inf "\n[DLLFiles]\n; Ledgerly uses the Qt libraries of the system and has no shared libraries of its own.\n")
file(WRITE ${DISK}/SETUP.INF "${inf}")
