# Shared by ./run: the demonstration in a throw-away working folder, with a simulated logger on its port, and the
# modem and FTP site from which the tray program gathers more of that logger's samples.

demo_folder=""
demo_logger=""
demo_sources=""
demo_program=""

# end_process PID: asks the process to end, and kills it if it has not ended within five seconds.
end_process() {
    local pid=$1 tries
    kill "$pid" 2>/dev/null || return 0
    for tries in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

end_demo() {
    local pid
    # A second Ctrl+C while it cleans up does not cut the cleaning short.
    trap '' INT TERM HUP
    if [[ -n "$demo_program" ]]; then
        end_process "$demo_program"
        wait "$demo_program" 2>/dev/null || true
    fi
    # What varo2 started there, such as the tray program, works in the folder too and goes before it.
    if [[ -n "$demo_folder" ]]; then
        for pid in $(find /proc -maxdepth 1 -name '[0-9]*' -printf '%f\n' 2>/dev/null); do
            ((pid == $$ || pid == BASHPID)) && continue
            [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" == "$demo_folder" ]] && end_process "$pid"
        done
    fi
    for pid in "$demo_logger" "$demo_sources"; do
        if [[ -n "$pid" ]]; then
            end_process "$pid"
            wait "$pid" 2>/dev/null || true
        fi
    done
    if [[ -n "$demo_folder" ]]; then
        cd /
        rm -rf "$demo_folder"
    fi
}

run_demo() {
    local device=""
    install_missing_packages build demo
    build release programs varo_sim_logger varo_demo_folder varo_demo_sources
    # Whatever ends the demonstration, the programs, the simulators and the folder go with it: closing varo2, Ctrl+C
    # in the terminal, or a SIGTERM or SIGHUP to ./run. A trapped signal ends the wait below at once.
    trap end_demo EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    demo_folder=$(realpath "$(mktemp -d -t varo2-demo.XXXXXX)")
    "$root/build/bin/varo_sim_logger" --type 3 --samples 2880 --event-every 200 >"$demo_folder/.logger" 2>&1 &
    demo_logger=$!
    for _ in $(seq 100); do
        device=$(head -n 1 "$demo_folder/.logger" 2>/dev/null)
        [[ -n "$device" ]] && break
        sleep 0.1
    done
    if [[ -z "$device" ]]; then
        echo "The simulated logger did not start" >&2
        return 1
    fi
    printf '[serial]\nport1=%s\n' "$device" >"$demo_folder/varo2.ini"
    "$root/build/bin/varo_demo_folder" "$demo_folder"
    # The samples that the tray program gathers carry on from the logger's own, from now on.
    local now=$(($(date +%s) - $(date -d '2000-01-01 00:00:00' +%s)))
    "$root/build/bin/varo_demo_sources" --folder "$demo_folder" --first 2881 --start "$now" \
        >"$demo_folder/.sources" 2>&1 &
    demo_sources=$!
    until grep -q '^ready$' "$demo_folder/.sources" 2>/dev/null; do
        if ! kill -0 "$demo_sources" 2>/dev/null; then
            echo "The simulated modem and FTP site did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "Demo folder $demo_folder; the simulated logger is on serial port 1 ($device)." >&2
    echo "\"Launch Varo2 Automatic Jexor\" and its \"Scan Now\" gather samples from a simulated modem and FTP site." >&2
    cd "$demo_folder"
    "$root/build/bin/varo2" &
    demo_program=$!
    wait "$demo_program"
}
