# kv_json_records(<output> <source root> <area>... [SLICES <n>]): writes <output>, a header naming every record
# type of the JSON facade found in the areas' headers when CMake runs, so that a new record is covered from its
# first build: their includes, then KV_JSON_RECORDS(X) naming each type once as X(<qualified type>, "<name>").
# With SLICES, <output> is a folder: the records, in the same order, are cut at header boundaries into n slices
# of about equal size, each written as <output>/<k>/jsonrecords.inc (k from 0) with only its own includes, so
# that each slice compiles as a unit of its own; <output>/jsonslices.inc defines KV_JSON_SLICES(X) as X(k) for
# every slice.
function(kv_json_records output root)
    cmake_parse_arguments(ARG "" "SLICES" "" ${ARGN})
    # Per header that declares records: its include line and its records, in file order.
    set(header_includes "")
    set(header_records "")
    set(header_counts "")
    set(total 0)
    foreach(area IN LISTS ARG_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${root}/${area}/.. ${root}/${area}/*.h)
        list(SORT headers)
        foreach(header IN LISTS headers)
            # The namespace lines and the declarations, in file order: each record belongs to the last namespace opened.
            # A named namespace closes with its "} // namespace <name>" line, so a forward declaration in a
            # namespace of its own does not claim the records after it.
            file(STRINGS ${root}/${area}/../${header} lines
                REGEX "^(namespace [A-Za-z_:]+ \\{|} // namespace [A-Za-z_:]+$|    static const json::Fields<[A-Za-z0-9_]+> &jsonFields\\(\\);)")
            set(open_namespaces "")
            set(namespace "kv")
            set(records "")
            set(count 0)
            foreach(line IN LISTS lines)
                if(line MATCHES "^namespace ((kv)?[A-Za-z_:]*) ")
                    # Every namespace of ours is rooted at kv: one that names it starts at the top level.
                    if(CMAKE_MATCH_2)
                        set(open_namespaces "")
                    endif()
                    list(APPEND open_namespaces "${CMAKE_MATCH_1}")
                    list(JOIN open_namespaces "::" namespace)
                elseif(line MATCHES "^} // namespace ")
                    if(open_namespaces)
                        list(POP_BACK open_namespaces)
                    endif()
                    list(JOIN open_namespaces "::" namespace)
                    if(namespace STREQUAL "")
                        set(namespace "kv")
                    endif()
                elseif(line MATCHES "Fields<([A-Za-z0-9_]+)>")
                    set(type "${CMAKE_MATCH_1}")
                    string(REGEX REPLACE "^kv(::)?" "" prefix "${namespace}")
                    if(prefix)
                        set(name "${prefix}::${type}")
                    else()
                        set(name "${type}")
                    endif()
                    string(APPEND records " X(${namespace}::${type}, \"${name}\")")
                    math(EXPR count "${count} + 1")
                endif()
            endforeach()
            if(count GREATER 0)
                list(APPEND header_includes "#include \"${header}\"")
                list(APPEND header_records "${records}")
                list(APPEND header_counts ${count})
                math(EXPR total "${total} + ${count}")
            endif()
        endforeach()
    endforeach()

    if(NOT ARG_SLICES)
        list(JOIN header_includes "\n" includes)
        list(JOIN header_records "" records)
        file(CONFIGURE OUTPUT ${output} CONTENT "${includes}\n\n#define KV_JSON_RECORDS(X)${records}\n" @ONLY)
        return()
    endif()

    # A header goes to the slice its first record falls in, so slice k ends near (k + 1) / n of the records.
    math(EXPR last "${ARG_SLICES} - 1")
    foreach(slice RANGE ${last})
        set(slice_includes_${slice} "")
        set(slice_records_${slice} "")
    endforeach()
    set(before 0)
    list(LENGTH header_counts headers_found)
    if(headers_found GREATER 0)
        math(EXPR last_header "${headers_found} - 1")
        foreach(index RANGE ${last_header})
            list(GET header_counts ${index} count)
            math(EXPR slice "${before} * ${ARG_SLICES} / ${total}")
            list(GET header_includes ${index} include)
            list(GET header_records ${index} records)
            string(APPEND slice_includes_${slice} "${include}\n")
            string(APPEND slice_records_${slice} "${records}")
            math(EXPR before "${before} + ${count}")
        endforeach()
    endif()
    set(slices "")
    foreach(slice RANGE ${last})
        file(CONFIGURE OUTPUT ${output}/${slice}/jsonrecords.inc
            CONTENT "${slice_includes_${slice}}\n#define KV_JSON_RECORDS(X)${slice_records_${slice}}\n" @ONLY)
        string(APPEND slices " X(${slice})")
    endforeach()
    file(CONFIGURE OUTPUT ${output}/jsonslices.inc CONTENT "#define KV_JSON_SLICES(X)${slices}\n" @ONLY)
endfunction()

# The folders whose record types the fuzz targets cover. A record type with a writer belongs in one of
# them; a new folder also needs its sources in kv_fuzz_app_records of fuzz/CMakeLists.txt.
set(kv_fuzz_record_areas kvkit/dto kvkit/mobilecore app/models app/shell/calendarsync app/uicore/update
    app/modules/myschedule/older app/modules/offers/ratings)

# kv_check_json_record_areas(<source root>): stops the configure step at a record type declared outside
# kv_fuzz_record_areas, which would go unfuzzed. Every configuration calls it, so a demo or bench build
# names the missing folder as the test build does.
function(kv_check_json_record_areas root)
    file(GLOB_RECURSE all_headers CONFIGURE_DEPENDS RELATIVE ${root}
        ${root}/kvkit/*.h ${root}/app/*.h ${root}/extensions/*.h)
    foreach(header IN LISTS all_headers)
        file(STRINGS ${root}/${header} declarations
            REGEX "static const json::Fields<[A-Za-z0-9_]+> &jsonFields\\(\\);")
        if(NOT declarations)
            continue()
        endif()
        set(covered FALSE)
        foreach(area IN LISTS kv_fuzz_record_areas)
            string(FIND "${header}" "${area}/" at)
            if(at EQUAL 0)
                set(covered TRUE)
            endif()
        endforeach()
        if(NOT covered)
            message(FATAL_ERROR "${header} declares a JSON record outside the fuzzed areas: add its folder to "
                "kv_fuzz_record_areas in cmake/KvJsonRecords.cmake and its sources to kv_fuzz_app_records in "
                "fuzz/CMakeLists.txt")
        endif()
    endforeach()
endfunction()
