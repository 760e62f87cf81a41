# Runs PROGRAM with ARGS (a list) and passes when it exits non-zero with a message naming the
# option's value, before anything of the game has started.
execute_process(COMMAND ${PROGRAM} ${ARGS} --version RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "'${ARGS}' was accepted:\n${out}${err}")
endif()
list(GET ARGS 0 option)
if(NOT err MATCHES "${option}")
  message(FATAL_ERROR "'${ARGS}' failed without naming ${option} (exit ${code}):\n${out}${err}")
endif()
