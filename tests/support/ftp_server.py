"""A local FTP server for the METAR download tests: anonymous, read-only, on 127.0.0.1.

usage: ftp_server.py ROOT MODE
MODE: "serve" (files as they are), "break" (a download stops half-way and the server goes away),
"stall" (a download is never answered), "trickle" (a download comes at about 2 bytes a second).
Prints "PORT n" once it listens.
"""
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

root, mode = sys.argv[1], sys.argv[2]


class Handler(FTPHandler):
    def ftp_RETR(self, file):
        if mode == "stall":
            return None  # no reply, no data: the client has to give up by itself
        if mode == "break":
            with open(file, "rb") as f:
                data = f.read()
            handler = self

            class Half:
                sent = False

                def more(self):
                    if not self.sent:
                        self.sent = True
                        return data[: len(data) // 2]
                    handler.close()  # the server goes away in the middle of the transfer
                    return b""

            self.push_dtp_data(Half(), isproducer=True, cmd="RETR")
            return file
        return FTPHandler.ftp_RETR(self, file)


class Trickle(ThrottledDTPHandler):
    write_limit = 4  # 4 bytes at a time, then a pause of about 2 seconds


authorizer = DummyAuthorizer()
authorizer.add_anonymous(root)
Handler.authorizer = authorizer
if mode == "trickle":
    Handler.dtp_handler = Trickle
server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
server.serve_forever()
