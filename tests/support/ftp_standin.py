"""A loopback FTP server for the file-transfer tests, on pyftpdlib.

Usage: ftp_standin.py ROOT CERT KEY TLS
Users: "club" may read and write ROOT/club; "reader" may only read it (a store is refused with
550). TLS is "1" to require AUTH TLS on the control connection, "2" to offer it without requiring
it, "0" for plain FTP. Each USER command is recorded in ROOT/logins.txt as the user name and
"tls" or "plain", as the control connection stood when the name arrived. The chosen port is
printed on the first line of standard output once the server listens.
"""
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
from OpenSSL import SSL

root, cert, key, tls = sys.argv[1:5]
home = os.path.join(root, "club")
os.makedirs(home, exist_ok=True)
authorizer = DummyAuthorizer()
authorizer.add_user("club", "s3cret pw", home, perm="elradfmw")
authorizer.add_user("reader", "readonly", home, perm="elr")


def recording(base):
    class Recording(base):
        def ftp_USER(self, line):
            secured = isinstance(self.socket, SSL.Connection)
            with open(os.path.join(root, "logins.txt"), "a") as log:
                log.write("%s %s\n" % (line, "tls" if secured else "plain"))
            return base.ftp_USER(self, line)
    return Recording


if tls in ("1", "2"):
    handler = recording(TLS_FTPHandler)
    handler.certfile = cert
    handler.keyfile = key
    handler.tls_control_required = tls == "1"
else:
    handler = recording(FTPHandler)
handler.authorizer = authorizer
handler.passive_ports = None

server = FTPServer(("127.0.0.1", 0), handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.2)
