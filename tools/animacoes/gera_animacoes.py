#!/usr/bin/env python3
"""Draws the two animations the export window shows while it works and writes
them as GIF files: images/aguarde.gif ("Aguarde" with growing dots and a block
sliding along a track) and images/waiting.gif (a ring of dots turning).

Standard library only. Usage: gera_animacoes.py <images folder>
"""
import math
import os
import struct
import sys

TRANSPARENTE = 0
# Palette: transparent, text, block, track, then the spinner's shades.
PALETA = [(255, 255, 255), (31, 59, 115), (47, 111, 208), (200, 211, 230)]
SOMBRAS = [(31, 59, 115), (60, 90, 150), (95, 125, 180), (130, 155, 205),
           (160, 180, 220), (185, 200, 230), (205, 215, 236), (220, 228, 242)]
PALETA += SOMBRAS

# A 5 x 8 pixel font for the letters of "Aguarde" (row 7 holds descenders).
FONTE = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."],
    'g': [".....", ".....", ".####", "#...#", "#...#", ".####", "....#", ".###."],
    'u': [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#", "....."],
    'a': [".....", ".....", ".###.", "....#", ".####", "#...#", ".####", "....."],
    'r': [".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", "....."],
    'd': ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", "....."],
    'e': [".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", "....."],
}


def quadro(largura, altura):
    return [[TRANSPARENTE] * largura for _ in range(altura)]


def retangulo(img, x, y, w, h, cor):
    for yy in range(max(0, y), min(len(img), y + h)):
        for xx in range(max(0, x), min(len(img[0]), x + w)):
            img[yy][xx] = cor


def texto(img, x, y, palavra, escala, cor):
    for letra in palavra:
        for linha, bits in enumerate(FONTE[letra]):
            for coluna, b in enumerate(bits):
                if b == '#':
                    retangulo(img, x + coluna * escala, y + linha * escala, escala, escala, cor)
        x += 6 * escala
    return x


def quadros_aguarde():
    largura, altura, n = 164, 24, 16
    quadros = []
    for i in range(n):
        img = quadro(largura, altura)
        fim = texto(img, 3, 4, "Aguarde", 2, 1)
        # One, two, three dots, then none.
        for d in range((i // 4) % 4):
            retangulo(img, fim + d * 6, 16, 3, 3, 1)
        # The track and a block going there and back.
        trilho_x, trilho_w = 108, 52
        retangulo(img, trilho_x, 9, trilho_w, 6, 3)
        bloco_w = 14
        curso = trilho_w - bloco_w
        passo = i if i < n // 2 else n - i
        pos = trilho_x + round(curso * passo / (n // 2))
        retangulo(img, pos, 8, bloco_w, 8, 2)
        quadros.append(img)
    return largura, altura, quadros


def quadros_espera():
    lado, n_pontos = 33, 8
    centro, raio, raio_ponto = 16.0, 11.0, 3.2
    quadros = []
    for i in range(n_pontos):
        img = quadro(lado, lado)
        for k in range(n_pontos):
            ang = 2 * math.pi * k / n_pontos - math.pi / 2
            cx, cy = centro + raio * math.cos(ang), centro + raio * math.sin(ang)
            # The leading dot darkest, the ones behind it lighter.
            atraso = (i - k) % n_pontos
            cor = 4 + atraso
            for y in range(lado):
                for x in range(lado):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= raio_ponto ** 2:
                        img[y][x] = cor
        quadros.append(img)
    return lado, lado, quadros


def lzw(indices, bits_minimo):
    """GIF's variable-length LZW over the frame's palette indices."""
    limpa, fim = 1 << bits_minimo, (1 << bits_minimo) + 1
    saida, acumulado, n_bits = bytearray(), 0, 0
    tamanho = bits_minimo + 1

    def emite(codigo):
        nonlocal acumulado, n_bits
        acumulado |= codigo << n_bits
        n_bits += tamanho
        while n_bits >= 8:
            saida.append(acumulado & 0xFF)
            acumulado >>= 8
            n_bits -= 8

    def novo_dicionario():
        return {bytes([c]): c for c in range(limpa)}

    dicionario, proximo = novo_dicionario(), fim + 1
    emite(limpa)
    atual = b""
    for v in indices:
        tentativa = atual + bytes([v])
        if tentativa in dicionario:
            atual = tentativa
            continue
        emite(dicionario[atual])
        if proximo < 4096:
            dicionario[tentativa] = proximo
            proximo += 1
            if proximo > (1 << tamanho) and tamanho < 12:
                tamanho += 1
        else:
            emite(limpa)
            dicionario, proximo, tamanho = novo_dicionario(), fim + 1, bits_minimo + 1
        atual = bytes([v])
    if atual:
        emite(dicionario[atual])
    emite(fim)
    if n_bits:
        saida.append(acumulado & 0xFF)
    return bytes(saida)


def grava_gif(caminho, largura, altura, quadros, atraso_cs):
    bits = 4  # 16 palette entries
    paleta = PALETA + [(0, 0, 0)] * ((1 << bits) - len(PALETA))
    dados = bytearray(b"GIF89a")
    dados += struct.pack("<HHBBB", largura, altura, 0x80 | ((bits - 1) << 4) | (bits - 1), TRANSPARENTE, 0)
    for r, g, b in paleta:
        dados += bytes([r, g, b])
    # Loop for ever.
    dados += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for img in quadros:
        # Disposal 2: each frame starts from the transparent background.
        dados += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, (2 << 2) | 1, atraso_cs, TRANSPARENTE, 0)
        dados += struct.pack("<BHHHHB", 0x2C, 0, 0, largura, altura, 0)
        codigo = lzw([v for linha in img for v in linha], bits)
        dados.append(bits)
        for i in range(0, len(codigo), 255):
            bloco = codigo[i:i + 255]
            dados.append(len(bloco))
            dados += bloco
        dados.append(0)
    dados.append(0x3B)
    with open(caminho, "wb") as f:
        f.write(dados)


def main():
    if len(sys.argv) != 2:
        sys.exit("uso: gera_animacoes.py <pasta images>")
    pasta = sys.argv[1]
    os.makedirs(pasta, exist_ok=True)
    grava_gif(os.path.join(pasta, "aguarde.gif"), *quadros_aguarde(), atraso_cs=8)
    grava_gif(os.path.join(pasta, "waiting.gif"), *quadros_espera(), atraso_cs=9)


if __name__ == "__main__":
    main()
