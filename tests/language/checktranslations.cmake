# Every text of the stand-ins has a finished translation in every catalogue: lupdate gathers the
# texts of the sources as they are now into copies of the catalogues, which must then hold
# nothing unfinished. Run with -DLUPDATE=<lupdate> -DSOURCE=<source tree> -DWORK=<scratch folder>.
file(GLOB catalogues ${SOURCE}/translations/*.ts)
if(NOT catalogues)
    message(FATAL_ERROR "no catalogues in ${SOURCE}/translations")
endif()
file(MAKE_DIRECTORY ${WORK})
set(failed FALSE)
foreach(ts IN LISTS catalogues)
    get_filename_component(name ${ts} NAME)
    configure_file(${ts} ${WORK}/${name} COPYONLY)
    execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none -extensions cpp,h
                            ${SOURCE}/platform ${SOURCE}/window -ts ${WORK}/${name}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}")
    endif()
    file(READ ${WORK}/${name} text)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\""
           unfinished "${text}")
    string(REGEX MATCHALL "<translation>[ \t\r\n]*</translation>" empty "${text}")
    foreach(entry IN LISTS unfinished empty)
        string(REGEX REPLACE "[ \t\r\n]*<translation.*" "" entry "${entry}")
        message(SEND_ERROR "${name}: no finished translation for ${entry}")
        set(failed TRUE)
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "run `cmake --build build --target update_translations` and translate")
endif()
