"""Table-update service for tests: http.server on 127.0.0.1.

GET /zorv/tarvell.atualiza_tabela_access?p_tabela=NAME answers the bytes
of ROOT/NAME.txt (404 when there is none). Prints "PRONTO <port>" once it
listens; ends when stdin closes. --log FILE appends each request line.
--modo NAME:KIND answers NAME otherwise:
  404, 500   that status with a plain-text body
  html       200 with an HTML error page (text/html)
  htmltexto  the same page sent as text/plain
  vazio      200 with no body
  cortado    200 announcing the whole file, sending half, then closing
  lento      the file after --atraso seconds
"""
import argparse
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

CAMINHO = "/zorv/tarvell.atualiza_tabela_access"
PAGINA = (b"<!DOCTYPE html>\r\n<html><head><title>503 Service Unavailable</title></head>\r\n"
          b"<body><h1>Servi\xe7o indispon\xedvel</h1><p>Tente mais tarde.</p></body></html>\r\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--raiz", required=True)
    ap.add_argument("--log", default="")
    ap.add_argument("--modo", action="append", default=[])
    ap.add_argument("--atraso", type=float, default=5.0)
    a = ap.parse_args()
    raiz = os.path.realpath(a.raiz)
    modos = dict(m.rsplit(":", 1) for m in a.modo)
    trava = threading.Lock()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def registra(self):
            if a.log:
                with trava, open(a.log, "a", encoding="utf-8") as f:
                    f.write(self.requestline + "\n")

        def responde(self, status, corpo, tipo="text/plain; charset=windows-1252", anunciado=None):
            self.send_response(status)
            self.send_header("Content-Type", tipo)
            self.send_header("Content-Length", str(len(corpo) if anunciado is None else anunciado))
            self.end_headers()
            self.wfile.write(corpo)
            self.wfile.flush()

        def do_GET(self):
            self.registra()
            partes = urlsplit(self.path)
            nome = parse_qs(partes.query).get("p_tabela", [""])[0]
            if partes.path != CAMINHO or not nome or "/" in nome or nome.startswith("."):
                self.responde(404, b"pedido desconhecido")
                return
            modo = modos.get(nome, "")
            if modo in ("404", "500"):
                self.responde(int(modo), b"ORA-20001: tabela " + nome.encode() + b" indisponivel")
                return
            if modo == "html":
                self.responde(200, PAGINA, "text/html; charset=iso-8859-1")
                return
            if modo == "htmltexto":
                self.responde(200, PAGINA)
                return
            if modo == "vazio":
                self.responde(200, b"")
                return
            arquivo = os.path.join(raiz, nome + ".txt")
            if not os.path.isfile(arquivo):
                self.responde(404, b"tabela desconhecida")
                return
            with open(arquivo, "rb") as f:
                corpo = f.read()
            if modo == "lento":
                time.sleep(a.atraso)
            if modo == "cortado":
                self.responde(200, corpo[: len(corpo) // 2], anunciado=len(corpo))
                self.close_connection = True
                return
            self.responde(200, corpo)

    servidor = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    servidor.daemon_threads = True
    porta = servidor.server_address[1]

    def vigia():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=vigia, daemon=True).start()
    print("PRONTO %d" % porta, flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
