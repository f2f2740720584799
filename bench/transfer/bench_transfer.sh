#!/usr/bin/env bash
# bench_transfer: what a user runs, the whole player running a DownloadFile program with the default
# options against a whole curl process, in interleaved pairs after a warm-up pair (pairs.py), each
# ratio (ours over curl's) the median of the pairs' ratios; the start-up of both is timed apart
# (a program that does nothing against curl fetching 1 KB). Servers on loopback: nginx for 1 GB
# into a new file (curl -o; both files then compared with the source), 256 MB into memory and
# 1000 sequential 1 KB GETs (each on a new connection; curl gets all URLs in one call with
# "Connection: close"); a scripted chunked server for 100 MB into memory; pyftpdlib for 1 GB over
# FTP (both sides into /dev/null). A body into memory must have as much memory to hold it, which
# curl into /dev/null never touches: its peer is curl_into_memory (curl's library keeping the body
# in one growing block), and the ratio against curl into /dev/null follows without a goal, for
# what the network part alone costs. Each ratio is printed with the player in a window (on a
# display) and offscreen.
set -euo pipefail
player=${QUILLMERE:-@QUILLMERE@}
qmasm=${QMASM:-@QMASM@}
here=${BENCH_DIR:-@BENCH_DIR@}
held=$(cd "$(dirname "$0")" && pwd)/curl_into_memory
. "$here/../common.sh"
bench_scratch bench_transfer
# Both sides on one processor (pairs.py) and the servers on another of their own. taskset becomes
# the server it starts, so that $! names the server the trap ends.
bench_processors
for p in empty dl_file dl_null dl_mem gets; do bench_program "$here/$p.qasm" "$p.qmb"; done
wait_port() { for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return; sleep 0.05; done; }

mkdir -p root nginx/tmp
# Random bytes, so that cmp would see a piece misplaced in the files written.
head -c 1073741824 /dev/urandom > root/big
head -c 268435456 /dev/zero > root/mid
head -c 1024 /dev/urandom > root/small
web=$(free_port)
cat > nginx/nginx.conf <<CONF
daemon off; master_process off; worker_processes 1;
error_log $work/nginx/error.log; pid $work/nginx/nginx.pid;
events { worker_connections 256; }
http { access_log off; sendfile on; client_body_temp_path $work/nginx/tmp; proxy_temp_path $work/nginx/tmp;
  fastcgi_temp_path $work/nginx/tmp; uwsgi_temp_path $work/nginx/tmp; scgi_temp_path $work/nginx/tmp;
  server { listen 127.0.0.1:$web; root $work/root; } }
CONF
taskset -c "$other" /usr/sbin/nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" & pids+=($!)
chunked=$(free_port)
taskset -c "$other" /usr/bin/python3 - "$chunked" <<'PY' & pids+=($!)
# 100 MB in chunks of 64 KB to every request.
import socket, sys, threading
piece = b"%x\r\n" % 65536 + b"c" * 65536 + b"\r\n"
def serve(conn):
    f = conn.makefile("rb")
    while (line := f.readline()) != b"\r\n":
        if not line:  # the readiness probe: connected and gone without a request
            conn.close()
            return
    conn.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
    for _ in range(1600):
        conn.sendall(piece)
    conn.sendall(b"0\r\n\r\n")
    conn.close()
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(16)
while True:
    c, _ = s.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
PY
ftp=$(free_port)
taskset -c "$other" /usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p "$ftp" -d "$work/root" > ftp.log 2>&1 & pids+=($!)
wait_port "$web"; wait_port "$chunked"; wait_port "$ftp"

# compare LABEL GOAL PAIRS URL OURS PEER [PREPARE_OURS PREPARE_PEER]: interleaved pairs of whole
# processes.
compare() {
  printf %s "$4" > url.txt
  /usr/bin/python3 "$here/pairs.py" "${@:1:3}" "${@:5}"
}

echo "servers on processor $other, both sides on processor $sides"
compare "start-up (in every time below)" - 15 "http://127.0.0.1:$web/small" \
  "$player -quiet empty.qmb" "curl -s -o /dev/null http://127.0.0.1:$web/small"
# Each side makes a new file: replacing one costs both the same and dwarfs the download. Before
# every run, untimed: the other run's file removed and its pages written out, so that no
# write-back of one run falls into the next, and the source read into the page cache, so that
# nginx sends from memory (a source partly evicted by a busy machine made the reads a disk's).
fresh="sync -f . && cat root/big > /dev/null"
compare "1 GB into a file" 1.1 7 "http://127.0.0.1:$web/big" \
  "$player -quiet dl_file.qmb" "curl -s -o peer.bin http://127.0.0.1:$web/big" \
  "rm -f out.bin && $fresh" "rm -f peer.bin && $fresh"
echo "  the source after the runs: $(fincore -n -b -o RES,SIZE root/big | awk '{printf "%d of %d bytes", $1, $2}') in the page cache"
# The sides' pinning moves this ratio by more than the pairs' spread, and not always the same
# way: free to spread over the processors (as the earliest runs of this benchmark were) the pairs
# read 0.43 against 0.72 pinned at a load of about 40, and 0.75-0.80 against 0.43-0.58 at about
# 12, where the server's processor, the source cached or not and a kept file moved it by less
# than the spread. So the free figure follows the pinned one, each with its load, without a goal.
QM_BENCH_UNPINNED=1 compare "1 GB into a file, both sides free" - 7 "http://127.0.0.1:$web/big" \
  "$player -quiet dl_file.qmb" "curl -s -o peer.bin http://127.0.0.1:$web/big" \
  "rm -f out.bin && $fresh" "rm -f peer.bin && $fresh"
cmp out.bin root/big && cmp peer.bin root/big && rm out.bin peer.bin
compare "256 MB into memory" 1.1 9 "http://127.0.0.1:$web/mid" \
  "$player -quiet dl_mem.qmb" "$held http://127.0.0.1:$web/mid"
compare "256 MB into memory, curl into /dev/null" - 9 "http://127.0.0.1:$web/mid" \
  "$player -quiet dl_mem.qmb" "curl -s -o /dev/null http://127.0.0.1:$web/mid"
compare "100 MB chunked into memory" 1.1 9 "http://127.0.0.1:$chunked/c" \
  "$player -quiet dl_mem.qmb" "$held http://127.0.0.1:$chunked/c"
compare "100 MB chunked into memory, curl into /dev/null" - 9 "http://127.0.0.1:$chunked/c" \
  "$player -quiet dl_mem.qmb" "curl -s -o /dev/null http://127.0.0.1:$chunked/c"
urls=$(for i in $(seq 1000); do printf 'http://127.0.0.1:%s/small ' "$web"; done)
compare "1000 sequential 1 KB GETs" 1.2 5 "http://127.0.0.1:$web/small" \
  "$player -quiet gets.qmb" "curl -s -o /dev/null -H 'Connection: close' $urls"
compare "1 GB over FTP" 1.2 5 "ftp://127.0.0.1:$ftp/big" \
  "$player -quiet dl_null.qmb" "curl -s -o /dev/null ftp://127.0.0.1:$ftp/big"
