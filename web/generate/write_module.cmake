# cmake -DEMULATOR=node -DGENERATOR=zelva_page_modules.js -DMODULE=boundary
#       -DOUTPUT=core_boundary.js -P write_module.cmake
# Writes the generator's module MODULE as OUTPUT, replaced only once the
# generator has succeeded.
execute_process(COMMAND ${EMULATOR} ${GENERATOR} ${MODULE} OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.new)
  message(FATAL_ERROR "the page's module ${MODULE} was not made: ${status}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
