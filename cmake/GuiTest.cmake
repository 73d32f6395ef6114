# lumetra_gui_test(<name> <sources>...): a QtTest executable run by CTest with label "gui".
if(NOT TARGET lumetra_testsupport)
    add_library(lumetra_testsupport STATIC
        ${LUMETRA_TEST_DIR}/support/testhttpserver.h ${LUMETRA_TEST_DIR}/support/testhttpserver.cpp
        ${LUMETRA_TEST_DIR}/support/screenpixels.h ${LUMETRA_TEST_DIR}/support/screenpixels.cpp)
    target_link_libraries(lumetra_testsupport PUBLIC lumetra_qt_common Qt6::Network Qt6::Widgets Qt6::Test)
    target_include_directories(lumetra_testsupport PUBLIC ${LUMETRA_TEST_DIR})
endif()

function(lumetra_gui_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE lumetra_qt_common lumetra_platform lumetra_testsupport
        Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    # The engine's sandbox cannot run as root, which the test machines are. One virtual display
    # serves every GUI test: a test that activates its window takes the keyboard focus from
    # another's, so they take turns.
    set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK display
        ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1;LANG=C.UTF-8;LC_ALL=C.UTF-8")
endfunction()
