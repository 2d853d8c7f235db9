"""FTP server for tests: pyftpdlib on 127.0.0.1, one account over a folder.

Prints "PRONTO <port>" on stdout once it listens; ends when stdin closes.
--truncar NAME:BYTES sends only the first BYTES of NAME (path relative to
the root) while SIZE still lists the whole file.
"""
import argparse
import os
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def portas_livres(n):
    socks, portas = [], []
    for _ in range(n):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind(("127.0.0.1", 0))
        socks.append(s)
        portas.append(s.getsockname()[1])
    for s in socks:
        s.close()
    return portas


class ArquivoCortado:
    """A file that ends after a given number of bytes."""

    def __init__(self, f, limite):
        self._f = f
        self._resto = limite
        self.name = f.name
        self.closed = False

    def read(self, n=-1):
        if self._resto <= 0:
            return b""
        if n < 0 or n > self._resto:
            n = self._resto
        dados = self._f.read(n)
        self._resto -= len(dados)
        return dados

    def seek(self, *a):
        return self._f.seek(*a)

    def close(self):
        self.closed = True
        self._f.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--raiz", required=True)
    ap.add_argument("--usuario", required=True)
    ap.add_argument("--senha", required=True)
    ap.add_argument("--truncar", action="append", default=[])
    ap.add_argument("--limite", type=int, default=0, help="bytes per second per transfer (0: none)")
    a = ap.parse_args()

    raiz = os.path.realpath(a.raiz)
    cortes = {}
    for t in a.truncar:
        nome, n = t.rsplit(":", 1)
        cortes[os.path.normpath(os.path.join(raiz, nome))] = int(n)

    class FS(AbstractedFS):
        def open(self, filename, mode):
            f = super().open(filename, mode)
            limite = cortes.get(os.path.normpath(os.path.realpath(filename)))
            if limite is not None and "r" in mode:
                return ArquivoCortado(f, limite)
            return f

    aut = DummyAuthorizer()
    aut.add_user(a.usuario, a.senha, raiz, perm="elr")

    class Handler(FTPHandler):
        pass

    Handler.authorizer = aut
    Handler.abstracted_fs = FS
    Handler.passive_ports = portas_livres(8)
    Handler.masquerade_address = None
    if cortes:
        Handler.use_sendfile = False
    if a.limite > 0:
        from pyftpdlib.handlers import ThrottledDTPHandler

        class Lento(ThrottledDTPHandler):
            read_limit = a.limite
            write_limit = a.limite

        Handler.dtp_handler = Lento

    import logging
    logging.basicConfig(level=logging.CRITICAL)
    servidor = FTPServer(("127.0.0.1", 0), Handler)
    servidor.max_cons = 64
    porta = servidor.socket.getsockname()[1]

    def vigia():
        sys.stdin.read()
        servidor.close_all()
        os._exit(0)

    threading.Thread(target=vigia, daemon=True).start()
    print("PRONTO %d" % porta, flush=True)
    servidor.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
