#!/usr/bin/env python3
"""Serves a folder on the loopback address for the browser game and its tests.

Prints the address on its first line (and writes it to --address-file when
given); port 0 picks a free port. WebAssembly is served as application/wasm.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.data': 'application/octet-stream'}

    def end_headers(self):
        # Every build replaces the files: never let the browser keep an old one.
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--address-file')
    parser.add_argument('--quiet', action='store_true', help='do not log requests')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    server.verbose = not args.quiet
    address = 'http://127.0.0.1:%d/' % server.server_address[1]
    print(address, flush=True)
    if args.address_file:
        with open(args.address_file, 'w') as f:
            f.write(address + '\n')
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
