"""A mail server on 127.0.0.1 (Debian's aiosmtpd) that refuses at one step of the exchange.

Usage: smtp_refusing.py STEP REPLY. Prints the port it listens on, then serves until
killed. STEP is "rcpt" (every recipient is refused) or "data" (the message is refused once
all of it has arrived); REPLY is the whole reply it gives there, code first, its lines
separated by "\\n" for a reply of several lines.
"""
import asyncio
import sys

from aiosmtpd.smtp import SMTP


class Refuse:
    def __init__(self, step, reply):
        self.step = step
        self.reply = "\r\n".join(reply.split("\\n"))

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.step == "rcpt":
            return self.reply
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        return self.reply if self.step == "data" else "250 Message accepted"


async def main(step, reply):
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Refuse(step, reply), hostname="refusing.test", decode_data=False),
        host="127.0.0.1", port=0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1], sys.argv[2]))
