"""A phone's own way to the table server, as the phones of a club's room reach it: each from an
address of its own. Chromium sends every request to this proxy (play_tables.browser with the
proxy's port) and the proxy sends it on to the server from the phone's loopback address
(127.0.0.x), so that the server's limits per address count each phone apart. A request keeps the
browser's own Host and Origin, which name the server; only the connection's source differs.

Each request goes to the server on a connection of its own, closed once the answer is read, so
that no connection the server has closed while idle is ever written to and none is held open
between requests. Where asked, the answers to the phone's first result requests are dropped once
the server has them and the phone's connection closed, as a Wi-Fi that fails mid-request does."""
import http.client
import socket
import threading
from urllib.parse import urlsplit

# A request, an answer or an idle connection of the browser waits no longer than the pages do.
WAIT_SECONDS = 60
LONGEST_HEAD = 64 * 1024
# Headers of one connection rather than of the request: the proxy's connections are its own.
HOP_BY_HOP = {'connection', 'proxy-connection', 'keep-alive', 'proxy-authorization', 'te',
              'trailer', 'transfer-encoding', 'upgrade', 'content-length'}


def phone_address(number):
    """The loopback address of the phone numbered from 1, apart from the server's 127.0.0.1."""
    if not 1 <= number <= 240:
        raise ValueError('no loopback address for phone %d' % number)
    return '127.0.0.%d' % (10 + number)


class PhoneProxy:
    def __init__(self, server, source, cuts=0):
        self.server = server  # (host, port)
        self.source = source
        self.cuts = cuts
        self.cut = 0
        self.lock = threading.Lock()
        self.listener = socket.create_server(('127.0.0.1', 0))
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                browser, _ = self.listener.accept()
            except OSError:  # closed
                return
            threading.Thread(target=self.serve, args=(browser,), daemon=True).start()

    def close(self):
        # A shut listener wakes the accept waiting on it, which a close alone does not.
        try:
            self.listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.listener.close()

    def take_cut(self):
        with self.lock:
            if self.cut < self.cuts:
                self.cut += 1
                return True
            return False

    def serve(self, browser):
        """The browser's requests on one of its connections, in turn, until it closes it, stays
        idle too long or sends what this proxy does not forward."""
        browser.settimeout(WAIT_SECONDS)
        reader = browser.makefile('rb')
        try:
            while self.forward(browser, reader):
                pass
        except (OSError, http.client.HTTPException):
            pass
        finally:
            reader.close()
            browser.close()

    def forward(self, browser, reader):
        head = read_head(reader)
        if head is None:
            return False
        method, target, headers = head
        url = urlsplit(target)
        # Only the table server, only plain HTTP: chromium's own calls elsewhere (its services,
        # CONNECT for https) never reach anything as the phone's.
        if method == 'CONNECT' or (url.hostname, url.port) != self.server or \
                'transfer-encoding' in {name.lower() for name, _ in headers}:
            browser.sendall(b'HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n'
                            b'Connection: close\r\n\r\n')
            return False
        length = int(dict((n.lower(), v) for n, v in headers).get('content-length') or 0)
        body = reader.read(length) if length else b''
        if len(body) != length:
            return False
        cut = method == 'POST' and url.path == '/api/result' and self.take_cut()
        status, reason, answer_headers, answer = self.exchange(
            method, (url.path or '/') + ('?' + url.query if url.query else ''),
            [(n, v) for n, v in headers if n.lower() not in HOP_BY_HOP], body)
        if cut:
            return False
        lines = ['HTTP/1.1 %d %s' % (status, reason)]
        lines += ['%s: %s' % (n, v) for n, v in answer_headers if n.lower() not in HOP_BY_HOP]
        lines += ['Content-Length: %d' % len(answer), '', '']
        browser.sendall('\r\n'.join(lines).encode('latin-1') + answer)
        return True

    def exchange(self, method, path, headers, body):
        """The server's answer to the request, on a connection from the phone's address."""
        upstream = http.client.HTTPConnection(*self.server, timeout=WAIT_SECONDS,
                                              source_address=(self.source, 0))
        try:
            upstream.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
            for name, value in headers:
                upstream.putheader(name, value)
            upstream.putheader('Connection', 'close')
            if body or method in ('POST', 'PUT', 'PATCH'):
                upstream.putheader('Content-Length', str(len(body)))
            upstream.endheaders(body or None)
            response = upstream.getresponse()
            return response.status, response.reason, response.getheaders(), response.read()
        finally:
            upstream.close()


def read_head(reader):
    """The request line and headers of the next request; None once the browser has closed the
    connection or sent what is no request."""
    line = reader.readline(LONGEST_HEAD)
    parts = line.decode('latin-1').split()
    if len(parts) != 3:
        return None
    headers = []
    size = len(line)
    while True:
        line = reader.readline(LONGEST_HEAD)
        size += len(line)
        if not line or size > LONGEST_HEAD:
            return None
        if line in (b'\r\n', b'\n'):
            return parts[0], parts[1], headers
        name, colon, value = line.decode('latin-1').partition(':')
        if not colon:
            return None
        headers.append((name.strip(), value.strip()))
