"""A mail server on 127.0.0.1 that answers until a given step, then goes silent.

Usage: smtp_silent.py HANG_UP_SECONDS [STEP]. Prints the port it listens on, then serves
until killed. STEP says where it falls silent: "data" (the default: after the terminating
"." of a message), "rcpt" (at the first recipient) or "connect" (it takes the connection
and never greets). From then on it answers nothing more, QUIT included, and hangs up
HANG_UP_SECONDS later: a client that waits longer than its own limits then shows up as
late instead of waiting for ever.
"""
import socket
import sys
import threading


def serve(connection, hang_up_seconds, step):
    with connection:
        if step != "connect":
            reader = connection.makefile("rb")
            connection.sendall(b"220 silent.test ESMTP\r\n")
            in_data = False
            for line in reader:
                if in_data:
                    if line in (b".\r\n", b".\n"):
                        break
                    continue
                verb = line[:4].upper()
                if verb == b"RCPT" and step == "rcpt":
                    break
                if verb in (b"EHLO", b"HELO"):
                    connection.sendall(b"250 silent.test\r\n")
                elif verb == b"DATA":
                    connection.sendall(b"354 go on\r\n")
                    in_data = True
                elif verb == b"QUIT":
                    connection.sendall(b"221 bye\r\n")
                    return
                else:
                    connection.sendall(b"250 ok\r\n")
        threading.Event().wait(hang_up_seconds)


def main(hang_up_seconds, step):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen()
    print(server.getsockname()[1], flush=True)
    while True:
        connection, _ = server.accept()
        threading.Thread(target=serve, args=(connection, hang_up_seconds, step), daemon=True).start()


if __name__ == "__main__":
    main(float(sys.argv[1]), sys.argv[2] if len(sys.argv) > 2 else "data")
