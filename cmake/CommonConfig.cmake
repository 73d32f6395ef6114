# Language level, warnings and sanitizers shared by every target.
add_library(lumetra_common INTERFACE)
target_compile_features(lumetra_common INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(lumetra_common INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)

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
