# The tests that may skip, each with the reason, as CTest names them: a test that skips without
# being listed here fails the run (cmake/RefuseSkips.cmake). A skipped test checks nothing, so
# the reason says why that is right on the machines that skip it.
#   "NAME" "REASON"
set(KERFWISE_ALLOWED_SKIPS
)
