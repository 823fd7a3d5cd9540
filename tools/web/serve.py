#!/usr/bin/env python3
"""A static server for the browser build on 127.0.0.1: sends a file's precompressed .br or .gz
copy, with its Content-Encoding, to a browser that accepts it.
Usage: serve.py SITE_DIR PORT"""
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.js': 'text/javascript',
                             '.webmanifest': 'application/manifest+json', '.pack': 'application/octet-stream'})

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepted = [e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')]
        for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if encoding in accepted and os.path.isfile(path + suffix):
                with open(path + suffix, 'rb') as f:
                    body = f.read()
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(path))
                self.send_header('Content-Encoding', encoding)
                self.send_header('Content-Length', str(len(body)))
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return _Body(body)
        return super().send_head()


class _Body:
    def __init__(self, body):
        self.body = body

    def read(self, *args):
        body, self.body = self.body, b''
        return body

    def close(self):
        pass


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    os.chdir(site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


main()
