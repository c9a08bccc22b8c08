# Sourced by the proofs: a command whose failure ends the script (set -e)
# first says which command it was, where, and its status, so that no proof
# ever ends with nothing said. Commands whose output a script reads keep
# it, and show it themselves when they fail.
set -Eeuo pipefail
trap 'failed $? "$BASH_COMMAND" "${BASH_SOURCE[0]}" "$LINENO"' ERR
failed() {
    local why=""
    # A function that failed has said why; its caller's line follows.
    [[ $2 == return* ]] && return
    # timeout's status when the command outlasted its limit.
    [ "$1" -eq 124 ] && [[ $2 == timeout* ]] && why=", as it did not end within its limit"
    echo "FAIL: ${3#"$PWD/"}, line $4: $2 ended with status $1$why" >&2
}
