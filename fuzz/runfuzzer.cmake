# Runs one fuzz target: RUNS inputs, the same ones each time (a fixed seed),
# grown from the files in SEEDS in a fresh corpus folder under WORK. An input
# that fails the target is kept in WORK (crash-*, leak-*, timeout-*, oom-*);
# give it to the target by hand to see it again. What a target writes to its
# temporary folder stays in WORK as well, also when a failure cuts it short.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}
          ${FUZZER} -runs=${RUNS} -seed=1 -max_len=20000 -timeout=60 -print_final_stats=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the failing input is in ${WORK}")
endif()
