# zelva_internal_headers(TARGET SPELLING): publishes the headers in the
# calling folder's internal/ as TARGET's insides, spelt
# "SPELLING/internal/<name>.h" ("picture/internal/thin_line.h"): on TARGET's
# own include path, and through the interface target TARGET_internal for
# the tests, benchmarks and fuzzers that check its pieces one by one. A
# link in the build tree gives them that spelling, so no target puts the
# repository or a parent folder on its include path, and no front end,
# which links TARGET alone, can reach them.
function(zelva_internal_headers target spelling)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/internal_include)
  file(MAKE_DIRECTORY ${root}/${spelling})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/internal ${root}/${spelling}/internal SYMBOLIC)
  target_include_directories(${target} PRIVATE ${root})
  add_library(${target}_internal INTERFACE)
  target_include_directories(${target}_internal INTERFACE ${root})
  target_link_libraries(${target}_internal INTERFACE ${target})
endfunction()
