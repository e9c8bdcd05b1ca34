# orvo_library(NAME SOURCES... [DEPS targets...])
# One static library per module; include paths are rooted at src/ so that
# includes read "platform/engine/scene.h".
function(orvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# orvo_test(NAME SOURCES... DEPS targets...)
# One GoogleTest executable per module, registered with CTest test by test.
# Tests run with the repository's tests/fixtures folder as ORVO_FIXTURES.
function(orvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ORVO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                             ORVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ORVO_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()
