# Shared compile settings for every target of the project.
add_library(kv_options INTERFACE)
target_compile_options(kv_options INTERFACE -Wall -Wextra)
target_compile_definitions(kv_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)
if(KV_WERROR)
    target_compile_options(kv_options INTERFACE -Werror)
endif()
# mold links in about a third of the default linker's wall time and under half its CPU time.
find_program(KV_MOLD mold)
option(KV_USE_MOLD "Link with mold when it is installed" ON)
if(KV_USE_MOLD AND KV_MOLD)
    target_link_options(kv_options INTERFACE -fuse-ld=mold)
endif()
if(KV_SANITIZE)
    target_compile_options(kv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
endif()

# Libraries compile as unity builds: a batch of sources shares one compiler run, so the
# headers and inline templates every file includes are compiled once per batch. No two
# files of a library may therefore share a file-local name (see the README).
option(KV_UNITY "Compile libraries as unity builds" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Source files per unity unit")

# kv_add_library(<name> SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One static library per folder; the folder's parent is its include root, so
# code includes "foundation/instant.h", "dto/coding/json.h" and so on.
function(kv_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} PUBLIC kv_options ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${KV_UNITY} UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()
