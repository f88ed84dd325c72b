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
    # A target that names its own linker (the release app, app/main) keeps it.
    target_link_options(kv_options INTERFACE $<$<NOT:$<BOOL:$<TARGET_PROPERTY:KV_OWN_LINKER>>>:-fuse-ld=mold>)
endif()
# The release build keeps each function and datum in a section of its own, so that the app's link can put
# what its start runs side by side (the kelvaro executable's release link).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    string(PREPEND CMAKE_CXX_FLAGS_RELEASE "-ffunction-sections -fdata-sections ")
endif()
if(KV_SANITIZE)
    target_compile_options(kv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    # A test executable's own files (fixtures, the test framework's macros) drop the undefined-behaviour
    # checks, which cost a third of their compile and most of their objects' size; the code under test
    # keeps both sanitizers, and the address sanitizer still watches the tests' memory.
    target_compile_options(kv_options INTERFACE $<$<BOOL:$<TARGET_PROPERTY:KV_TEST_SOURCES>>:-fno-sanitize=undefined>)
    target_link_options(kv_options INTERFACE -fsanitize=address,undefined)
endif()

# Libraries compile as unity builds: a batch of sources shares one compiler run, so the
# headers and inline templates every file includes are compiled once per batch. No two
# files of a library may therefore share a file-local name (see the README).
option(KV_UNITY "Compile libraries as unity builds" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Source files per unity unit")

# The test build links the libraries as shared objects: forty-odd test executables then each
# link only their own objects instead of a copy of the kit (far less disk and linking).
option(KV_SHARED_LIBS "Build the libraries as shared objects (the test build)" OFF)

# kv_install_targets(<install(TARGETS) arguments>): install() for the app's executables and parts, in the builds
# that link the libraries statically. The test build's shared objects are never installed; an install rule would
# have CMake end each target's build-tree run path with an empty entry, to be rewritten at install, which the
# loader reads as the working folder.
function(kv_install_targets)
    if(NOT KV_SHARED_LIBS)
        install(TARGETS ${ARGN})
    endif()
endfunction()

# kv_add_library(<name> [STATIC] SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One library per folder; the folder's parent is its include root, so code includes
# "foundation/instant.h", "dto/coding/json.h" and so on. STATIC keeps a library static in every
# build: a library that backs a QML module (executables link its type registration), and any
# library that links one, since a shared object that absorbed a static QML library would give a
# process two copies of its registrations and singletons.
# kv_check_library_kinds enforces that at the end of configuration.
function(kv_add_library name)
    cmake_parse_arguments(ARG "STATIC" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
    set(kind STATIC)
    if(KV_SHARED_LIBS AND NOT ARG_STATIC)
        set(kind SHARED)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY KV_LIBRARIES ${name})
    # No <name>_EXPORTS define (nothing uses it): static and shared builds then compile alike and
    # share compiler-cache entries.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(${name} PUBLIC kv_options ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${KV_UNITY} UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
    if(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()

function(kv_check_library_kinds)
    get_property(libs GLOBAL PROPERTY KV_LIBRARIES)
    foreach(lib IN LISTS libs)
        get_target_property(kind ${lib} TYPE)
        if(NOT kind STREQUAL "SHARED_LIBRARY")
            continue()
        endif()
        get_target_property(deps ${lib} LINK_LIBRARIES)
        foreach(dep IN LISTS deps)
            if(dep IN_LIST libs)
                get_target_property(dep_kind ${dep} TYPE)
                if(dep_kind STREQUAL "STATIC_LIBRARY")
                    message(FATAL_ERROR "${lib} links the static library ${dep}: declare ${lib} STATIC in its kv_add_library")
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_check_library_kinds)

# The test build compiles QML to byte code only: the ahead-of-time C++ of every binding (megabytes of generated
# code, compiled with the sanitizers) costs minutes of a cold build and tests nothing the byte code does not.
# The app's own builds keep the compiled bindings.
option(KV_QML_BYTECODE_ONLY "Compile QML to byte code only, without generated C++ (the test build)" OFF)
function(kv_qml_bytecode_only_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        if(uri)
            set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kv_qml_bytecode_only_in(${subdir})
    endforeach()
endfunction()
function(kv_qml_bytecode_only)
    if(KV_QML_BYTECODE_ONLY)
        kv_qml_bytecode_only_in(${CMAKE_SOURCE_DIR})
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_qml_bytecode_only)

# A static QML module's plugin is optional: its class only references the module's type registration, which
# registers the types when QML first imports the module. The object Qt links with the plugin library imports
# that class as a static plugin, and Qt then parses every static plugin's metadata at each plugin look-up
# (each QML import, and each class the accessibility look-up meets: 9 million instructions before the
# login screen's first frame, with the app's 27 modules). That object links the registration instead, so
# the types come as before and the plugin class stays out of the link; a program that imports a plugin by
# hand (Q_IMPORT_QML_PLUGIN) still gets it.
function(kv_qml_types_without_static_plugin_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        get_target_property(plugin ${target} QT_QML_MODULE_PLUGIN_TARGET)
        get_target_property(not_optional ${target} QT_QML_MODULE_NO_PLUGIN_OPTIONAL)
        if(NOT uri OR NOT plugin OR not_optional OR NOT TARGET ${plugin}_init)
            continue()
        endif()
        string(REGEX REPLACE "[^A-Za-z0-9]" "_" escaped_uri "${uri}")
        get_target_property(binary_dir ${plugin}_init BINARY_DIR)
        set(registration_file "${binary_dir}/${plugin}_types.cpp")
        file(CONFIGURE OUTPUT "${registration_file}" CONTENT
"// Links the ${uri} module's type registration in place of its static plugin.
void qml_register_types_${escaped_uri}();
extern void (*const kvQmlTypes_${escaped_uri})();
void (*const kvQmlTypes_${escaped_uri})() = &qml_register_types_${escaped_uri};
")
        set_property(TARGET ${plugin}_init PROPERTY SOURCES "${registration_file}")
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kv_qml_types_without_static_plugin_in(${subdir})
    endforeach()
endfunction()
function(kv_qml_types_without_static_plugin)
    kv_qml_types_without_static_plugin_in(${CMAKE_SOURCE_DIR})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kv_qml_types_without_static_plugin)
