#!/usr/bin/env python3
"""Draws the animation of the update splash and writes it as
images/aguarde_splash.gif: a light track across the window with a train of
ochre blocks running along it, the leading block darkest.

Standard library only; the GIF writer is the one of tools/animacoes.
Usage: gera_splash.py <images folder>
"""
import os
import sys

sys.dont_write_bytecode = True  # leave nothing in tools/animacoes
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "animacoes"))
import gera_animacoes as gif  # noqa: E402

LARGURA, ALTURA = 513, 32   # the animation control's place (7695 x 480 twips)
QUADROS, ATRASO_CS = 24, 6
# Transparent (the splash's peach shows through), track edge, track, then the
# blocks from darkest to lightest.
PALETA = [(255, 224, 192), (150, 95, 50), (250, 238, 222),
          (120, 60, 25), (150, 80, 35), (176, 100, 50), (198, 125, 70), (215, 150, 95), (230, 180, 130)]


def trilho(img):
    topo, base = 8, ALTURA - 9
    for y in range(topo, base + 1):
        for x in range(2, LARGURA - 2):
            borda = y in (topo, base) or x in (2, LARGURA - 3)
            img[y][x] = 1 if borda else 2


def quadros_splash():
    lado, espaco, n_blocos = 10, 16, 6
    curso = LARGURA + n_blocos * espaco
    quadros = []
    for i in range(QUADROS):
        img = gif.quadro(LARGURA, ALTURA)
        trilho(img)
        frente = round(curso * i / QUADROS)
        for b in range(n_blocos):
            x = frente - b * espaco
            if 4 <= x <= LARGURA - 4 - lado:
                gif.retangulo(img, x, (ALTURA - lado) // 2, lado, lado, 3 + b)
        quadros.append(img)
    return LARGURA, ALTURA, quadros


def main():
    if len(sys.argv) != 2:
        sys.exit("uso: gera_splash.py <pasta images>")
    pasta = sys.argv[1]
    os.makedirs(pasta, exist_ok=True)
    # The writer takes its palette from its module.
    gif.PALETA = PALETA
    gif.grava_gif(os.path.join(pasta, "aguarde_splash.gif"), *quadros_splash(), atraso_cs=ATRASO_CS)


if __name__ == "__main__":
    main()
