# Weekly and effective-date availability (side-menu modules 2 and 3), part of the time-off library and its
# QML module: the time-off module's CMakeLists includes this file after making its QML module.
file(GLOB kv_module_timeoff_availability_qml CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    availability/qml/*.qml)
if(kv_module_timeoff_availability_qml)
    qt_target_qml_sources(kv_module_timeoff QML_FILES ${kv_module_timeoff_availability_qml})
endif()

# The generated type registrations include the availability types' headers by file name.
target_include_directories(kv_module_timeoff PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/availability)
