# Shared by the CLI test scripts: each check compares a command's output and exit status and
# sets fail=1 on a mismatch. Source it after setting fail=0.

expect() {  # name, expected stdout, expected status, command...
  local name="$1" want="$2" want_status="$3"
  shift 3
  local got status
  got=$("$@" 2>/dev/null)
  status=$?
  if [[ "$got" != "$want" || $status != "$want_status" ]]; then
    echo "FAIL $name: status $status, got: $got"
    fail=1
  fi
}

expect_error() {  # name, expected stderr, expected status, command...
  local name="$1" want="$2" want_status="$3"
  shift 3
  local got status
  got=$("$@" 2>&1 >/dev/null)
  status=$?
  if [[ "$got" != "$want" || $status != "$want_status" ]]; then
    echo "FAIL $name: status $status, stderr: $got"
    fail=1
  fi
}

expect_error_line() {  # name, expected first line of stderr, expected status, command...
  local name="$1" want="$2" want_status="$3"
  shift 3
  local got status
  got=$("$@" 2>&1 >/dev/null)
  status=$?
  got=${got%%$'\n'*}
  if [[ "$got" != "$want" || $status != "$want_status" ]]; then
    echo "FAIL $name: status $status, got: $got"
    fail=1
  fi
}
