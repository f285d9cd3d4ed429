"""A phone's own way to the table server, as the phones of a club's room reach it: each from an
address of its own. Chromium sends every request to this proxy on loopback (play_tables.browser
with the proxy's port), and the proxy sends it on to the server from the phone's own loopback
address (127.0.0.x), so that the server's limits per address count each phone apart. The
requests keep their Host and Origin, which are the server's own address; only the connection's
source differs. Where asked, the answers to the phone's first result requests are dropped once
the server has them and the phone's connection closed, as a Wi-Fi that fails mid-request does."""
import http.client
import http.server
import threading
from urllib.parse import urlsplit

# A request, an answer or an idle phone connection waits no longer than the pages' own waits.
WAIT_SECONDS = 60
# Headers of one connection rather than of the request: the proxy's connections are its own.
HOP_BY_HOP = {'connection', 'proxy-connection', 'keep-alive', 'proxy-authorization', 'te',
              'trailer', 'transfer-encoding', 'upgrade', 'content-length'}


def phone_address(number):
    """The loopback address of the phone numbered from 1 (the server's own is 127.0.0.1)."""
    if not 1 <= number <= 253:
        raise ValueError('no loopback address for phone %d' % number)
    return '127.0.0.%d' % (number + 1)


class PhoneProxy:
    def __init__(self, server, source, cuts=0):
        self.server = server  # (host, port)
        self.source = source
        self.cuts = cuts
        self.cut = 0
        self.lock = threading.Lock()
        self.relay = http.server.ThreadingHTTPServer(('127.0.0.1', 0), _Relay)
        self.relay.daemon_threads = True
        self.relay.phone = self
        self.port = self.relay.server_address[1]
        threading.Thread(target=self.relay.serve_forever, daemon=True).start()

    def take_cut(self):
        with self.lock:
            if self.cut < self.cuts:
                self.cut += 1
                return True
            return False

    def close(self):
        self.relay.shutdown()
        self.relay.server_close()


class _Relay(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    timeout = WAIT_SECONDS

    def setup(self):
        super().setup()
        self.upstream = None

    def finish(self):
        super().finish()
        if self.upstream is not None:
            self.upstream.close()

    def log_message(self, *args):
        pass

    def send_on(self):
        phone = self.server.phone
        target = urlsplit(self.path)
        # Chromium's own calls elsewhere (its services) never reach the server as the phone's.
        if (target.hostname, target.port) != phone.server:
            self.send_error(403, 'only the table server')
            return
        body = self.rfile.read(int(self.headers.get('Content-Length') or 0))
        headers = {name: value for name, value in self.headers.items()
                   if name.lower() not in HOP_BY_HOP}
        path = (target.path or '/') + ('?' + target.query if target.query else '')
        cut = self.command == 'POST' and target.path == '/api/result' and phone.take_cut()
        try:
            status, reason, answer_headers, answer = self.exchange(path, headers, body)
        except OSError:
            self.close_connection = True
            return
        if cut:
            self.close_connection = True
            return
        self.send_response_only(status, reason)
        for name, value in answer_headers:
            if name.lower() not in HOP_BY_HOP:
                self.send_header(name, value)
        self.send_header('Content-Length', str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def exchange(self, path, headers, body):
        """The server's answer, over the connection this phone connection keeps to it. A kept
        connection the server has closed while idle is opened afresh and the request sent again,
        as a browser does: the server never read it."""
        phone = self.server.phone
        while True:
            reused = self.upstream is not None
            if not reused:
                self.upstream = http.client.HTTPConnection(
                    *phone.server, timeout=WAIT_SECONDS, source_address=(phone.source, 0))
            try:
                self.upstream.request(self.command, path, body or None, headers)
                response = self.upstream.getresponse()
                answer = response.read()
            except (http.client.RemoteDisconnected, ConnectionResetError, BrokenPipeError):
                self.upstream.close()
                self.upstream = None
                if reused:
                    continue
                raise
            if response.will_close:
                self.upstream.close()
                self.upstream = None
            return response.status, response.reason, response.getheaders(), answer

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = do_OPTIONS = send_on
