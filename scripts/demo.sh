# Shared by ./run: the demonstration in a throw-away working folder, with a simulated logger on its port.

demo_folder=""
demo_logger=""

end_demo() {
    if [[ -n "$demo_logger" ]]; then
        kill "$demo_logger" 2>/dev/null || true
        wait "$demo_logger" 2>/dev/null || true
    fi
    if [[ -n "$demo_folder" ]]; then
        rm -rf "$demo_folder"
    fi
}

run_demo() {
    local device=""
    build release programs varo_sim_logger varo_demo_folder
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
    echo "Demo folder $demo_folder; the simulated logger is on serial port 1 ($device)." >&2
    cd "$demo_folder"
    start_varo2
}
