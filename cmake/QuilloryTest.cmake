# quillory_add_test(<name> SOURCES <files...> [LIBS <targets...>])
# Builds one QtTest executable and registers it with CTest. Every test runs on
# the offscreen platform with a UTF-8 locale, so no test needs a display and
# file names with non-ASCII letters behave the same everywhere.
function(quillory_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  # The Python that CMake found, for the tests that ask CPython (support/Python.h).
  target_compile_definitions(${name} PRIVATE QUILLORY_PYTHON="${Python3_EXECUTABLE}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;QUILLORY_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()
