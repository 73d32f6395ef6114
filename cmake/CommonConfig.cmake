# Language level, warnings, include root and sanitizers shared by every target.
# Includes are rooted at the top of the source tree ("course/util.h", "platform/player/player.h").
add_library(lumetra_common INTERFACE)
target_compile_features(lumetra_common INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
include(Warnings)
target_compile_options(lumetra_common INTERFACE ${LUMETRA_WARNINGS})
target_include_directories(lumetra_common INTERFACE ${PROJECT_SOURCE_DIR})

if(LUMETRA_SANITIZE)
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(lumetra_common INTERFACE ${_san})
    target_link_options(lumetra_common INTERFACE ${_san})
endif()

# Qt targets additionally refuse implicit conversions from char strings.
add_library(lumetra_qt_common INTERFACE)
target_link_libraries(lumetra_qt_common INTERFACE lumetra_common)
target_compile_definitions(lumetra_qt_common INTERFACE QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_URL_CAST_FROM_STRING)
