# A runtime folder of the tests' own, as a desktop session provides one; without it Qt warns in
# every test, and a warning in a test's output is a fault to fix.
set(LUMETRA_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${LUMETRA_TEST_RUNTIME_DIR})
file(CHMOD ${LUMETRA_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# lumetra_gui_test(<name> <sources>... [LIBRARIES <lib>...] [TIMEOUT <s>] [SERIAL] [LOCALE <l>])
# A QtTest executable run by CTest with label "gui", in the one environment every GUI test gets:
# the C locale (texts as the sources write them) unless LOCALE names another, the engine's
# sandbox off (the test machines run as root) and one shared virtual display that the GUI tests
# take turns with, since a test that activates its window takes the keyboard focus from
# another's. SERIAL is for tests that read the screen or the mouse cursor, which no other test
# may cover or move meanwhile.
# Sound goes to a private PulseAudio server with a null sink (tests/support/sound-server), started
# once per run as the fixture "sound", so no test depends on the machine having a sound server.
set(LUMETRA_SOUND_DIR ${PROJECT_BINARY_DIR}/sound)
function(lumetra_gui_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SERIAL" "TIMEOUT;LOCALE" "LIBRARIES")
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE lumetra_qt_common lumetra_qtest_support Qt6::Test
        ${arg_LIBRARIES})
    set(_run)
    foreach(_opt TIMEOUT LOCALE)
        if(arg_${_opt})
            list(APPEND _run ${_opt} ${arg_${_opt}})
        endif()
    endforeach()
    if(arg_SERIAL)
        list(APPEND _run SERIAL)
    endif()
    lumetra_gui_test_run(${name} ${name} ${_run})
endfunction()

# lumetra_gui_test_run(<test name> <executable> [TIMEOUT <s>] [SERIAL] [LOCALE <l>])
# One more run of a GUI test executable, in the same environment, for example in another locale.
function(lumetra_gui_test_run test executable)
    cmake_parse_arguments(PARSE_ARGV 2 arg "SERIAL" "TIMEOUT;LOCALE" "")
    if(NOT arg_LOCALE)
        set(arg_LOCALE C.UTF-8)
    endif()
    add_test(NAME ${test} COMMAND ${executable})
    # LANGUAGE is emptied so that a developer's own preference cannot change the test's language.
    # Without a session bus address libdbus forks to start one from every thread that asks, and a
    # forked child of a sanitized, many-threaded process can hang on a lock another thread held.
    set_tests_properties(${test} PROPERTIES LABELS gui RESOURCE_LOCK display
        FIXTURES_REQUIRED sound
        ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1;LANG=${arg_LOCALE};LC_ALL=${arg_LOCALE};LANGUAGE=;PULSE_SERVER=unix:${LUMETRA_SOUND_DIR}/native;XDG_RUNTIME_DIR=${LUMETRA_TEST_RUNTIME_DIR};DBUS_SESSION_BUS_ADDRESS=disabled:")
    if(arg_TIMEOUT)
        set_tests_properties(${test} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    endif()
    if(arg_SERIAL)
        set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()

# The sound server the GUI tests share; call once.
function(lumetra_sound_fixture)
    set(script ${PROJECT_SOURCE_DIR}/tests/support/sound-server)
    add_test(NAME sound_server_start COMMAND ${script} start ${LUMETRA_SOUND_DIR})
    add_test(NAME sound_server_stop COMMAND ${script} stop ${LUMETRA_SOUND_DIR})
    set_tests_properties(sound_server_start PROPERTIES FIXTURES_SETUP sound LABELS gui)
    set_tests_properties(sound_server_stop PROPERTIES FIXTURES_CLEANUP sound LABELS gui)
endfunction()
