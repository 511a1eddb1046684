# Shared by ./run: the demonstration in a throw-away working folder, with a simulated logger on its port, and the
# modem and FTP site from which the tray program gathers more of that logger's samples.

demo_folder=""
demo_logger=""
demo_sources=""

end_demo() {
    if [[ -n "$demo_logger" ]]; then
        kill "$demo_logger" 2>/dev/null || true
        wait "$demo_logger" 2>/dev/null || true
    fi
    if [[ -n "$demo_sources" ]]; then
        kill "$demo_sources" 2>/dev/null || true
        wait "$demo_sources" 2>/dev/null || true
    fi
    if [[ -n "$demo_folder" ]]; then
        rm -rf "$demo_folder"
    fi
}

run_demo() {
    local device=""
    build release programs varo_sim_logger varo_demo_folder varo_demo_sources
    demo_folder=$(mktemp -d -t varo2-demo.XXXXXX)
    # Whatever ends the demonstration, the logger and the folder go with it.
    trap end_demo EXIT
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
    start_varo2
}
