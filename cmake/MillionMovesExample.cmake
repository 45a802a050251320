# zelva_million_moves_example(TARGET FOLDER [FILE_VARIABLE]): a target, built
# by default, that writes FOLDER/million_moves.txt with
# examples/make_million_moves.py; the file's path in FILE_VARIABLE if given.
# The example is 10 MB of text, too big to keep in the repository; its
# output depends on nothing but the generator, so every build makes the same
# file. It is renamed into place once whole, so that a failed run leaves
# nothing that looks done.
function(zelva_million_moves_example target folder)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(examples ${PROJECT_SOURCE_DIR}/examples)
  set(file ${folder}/million_moves.txt)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
            ${Python3_EXECUTABLE} ${examples}/make_million_moves.py > ${file}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${file}.part ${file}
    DEPENDS ${examples}/make_million_moves.py ${examples}/steered_turtle.py
    COMMENT "Generating the million-move example"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${file})
  if(ARGC GREATER 2)
    set(${ARGV2} ${file} PARENT_SCOPE)
  endif()
endfunction()
