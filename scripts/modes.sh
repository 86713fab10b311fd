# The build folders and CMake arguments of the play command and of each test mode, sourced by
# scripts/play.sh, scripts/test.sh and the check of both (tests/check_test_guard.sh).
# Tests are turned on explicitly in every test mode: the play command configures build/ without them,
# and a test run that reuses that folder must not pass with nothing run.
PLAY_ARGS=(-DPOMANCI_TESTS=OFF -DPOMANCI_BENCH=OFF)

# test_mode ROOT MODE: sets dir, args and filter (the ctest label filter) for MODE; 2 for an unknown one.
test_mode() {
  case "$2" in
    "")     dir=$1/build;      args=(-DPOMANCI_TESTS=ON -DPOMANCI_BENCH=ON);                      filter=() ;;
    asan)   dir=$1/build-asan; args=(-DPOMANCI_TESTS=ON -DPOMANCI_SANITIZE=ON -DPOMANCI_BENCH=OFF); filter=() ;;
    tsan)   dir=$1/build-tsan; args=(-DPOMANCI_TESTS=ON -DPOMANCI_TSAN=ON -DPOMANCI_BENCH=OFF);     filter=(-L net) ;;
    compat) dir=$1/build;      args=(-DPOMANCI_TESTS=ON -DPOMANCI_BENCH=ON);                      filter=() ;;
    *) return 2 ;;
  esac
}
