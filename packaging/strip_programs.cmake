# Run by CPack once the package's files are staged (CPACK_PRE_BUILD_SCRIPTS):
# strips each program as dh_strip does, its symbols and the .comment and
# .note sections that only name the compiler, so the package carries no
# more than it runs.
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*"
     "${CPACK_TEMPORARY_DIRECTORY}/*/libexec/*")
foreach(program IN LISTS programs)
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip ${program} failed")
  endif()
endforeach()
