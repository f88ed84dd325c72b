# Shared compile settings for every target of the project.
add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE -Wall -Wextra)
target_compile_definitions(kv_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)
if(KV_WERROR)
    target_compile_options(kv_options INTERFACE -Werror)
endif()
if(KV_SANITIZE)
    target_compile_options(kv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
endif()

# kv_add_library(<name> SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One static library per folder; the folder's parent is its include root, so
# code includes "foundation/instant.h", "dto/coding/json.h" and so on.
function(kv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} PUBLIC kv_options ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()
