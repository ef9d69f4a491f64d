"""A mail sink for the tests: an SMTP server on 127.0.0.1 that keeps every message it takes.

Usage: smtp_sink.py FOLDER. Prints the port it listens on, then serves until killed. Each
message becomes FOLDER/message-N.json with the envelope, the header lines, the HTML text
and the attachments as Python's own e-mail reader decodes them; every greeting (EHLO or
HELO) adds a line to FOLDER/greetings.
"""
import asyncio
import base64
import email
import email.policy
import json
import os
import sys

from aiosmtpd.smtp import SMTP


class KeepEverything:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def note_greeting(self, name):
        with open(os.path.join(self.folder, "greetings"), "a") as log:
            log.write(name + "\n")

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        self.note_greeting(hostname)
        session.host_name = hostname
        return responses

    async def handle_HELO(self, server, session, envelope, hostname):
        self.note_greeting(hostname)
        session.host_name = hostname
        return "250 {}".format(server.hostname)

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        parsed = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "headers": [[name, str(value)] for name, value in parsed.items()],
            "content_type": parsed.get_content_type(),
            "html": "",
            "attachments": [],
            "raw_size": len(raw),
        }
        for part in parsed.walk():
            if part.is_multipart():
                continue
            if part.get_content_type() == "text/html" and part.get_filename() is None:
                record["html"] = part.get_content()
                record["html_transfer_encoding"] = part.get("Content-Transfer-Encoding", "")
            else:
                record["attachments"].append({
                    "filename": part.get_filename() or "",
                    "content_type": part.get_content_type(),
                    "disposition": part.get_content_disposition() or "",
                    "data_base64": base64.b64encode(part.get_payload(decode=True) or b"").decode("ascii"),
                })
        self.count += 1
        final = os.path.join(self.folder, "message-{}.json".format(self.count))
        with open(final + ".part", "w") as out:
            json.dump(record, out)
        os.rename(final + ".part", final)
        return "250 Message accepted"


async def main(folder):
    handler = KeepEverything(folder)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="sink.test", decode_data=False),
        host="127.0.0.1", port=0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main(sys.argv[1]))
