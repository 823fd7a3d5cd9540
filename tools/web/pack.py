#!/usr/bin/env python3
"""Lays out the browser build as a static site.

Usage: pack.py BUILD_DIR GEN_DIR PAGE_DIR SITE_DIR

The game's Data/ goes into two packs: the few files its first frame reads (boot.pack, fetched
with the code) and the rest (data.pack, fetched once the first frame is up). The sounds are
not shipped: the page makes them with the generator's code (sounds.wasm). Every file of a
build lives in b/<hash>/, the hash taken over their contents, so a page only ever loads files
of the build it started with; index.html, the service worker and the manifest name that
folder. Each text or binary file that shrinks gets precompressed .gz and .br copies beside it.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# What the game reads before and during its first frame: the loading picture, the console font
# and the first intro's two logos. (The start-up check for the game's data is left to the page.)
BOOT_FILES = ['loading.png', 'smallchars.png', 'kqlogo.png', 'tulvar.png']
CODE_FILES = ['zapblok.js', 'zapblok.wasm', 'sounds.js', 'sounds.wasm']
PAGE_FILES = ['page.js', 'sound_worker.js']
ICON_SIZES = [192, 512]


def pack(data_dir, names, path):
    """Writes the files one after another; returns [[name, offset, size], ...]."""
    index, offset = [], 0
    with open(path, 'wb') as out:
        for name in names:
            with open(os.path.join(data_dir, name), 'rb') as f:
                blob = f.read()
            out.write(blob)
            index.append([name, offset, len(blob)])
            offset += len(blob)
    return index


def precompress(path):
    with open(path, 'rb') as f:
        raw = f.read()
    with open(path + '.gz', 'wb') as f:
        f.write(gzip.compress(raw, 9, mtime=0))
    subprocess.run(['brotli', '-f', '-q', '11', '-o', path + '.br', path], check=True)
    for suffix in ('.gz', '.br'):
        if os.path.getsize(path + suffix) >= len(raw) * 0.95:
            os.remove(path + suffix)  # not worth a second request's header


def main():
    build, gen, page, site = sys.argv[1:5]
    data_dir = os.path.join(gen, 'Data')
    stage = os.path.join(build, 'stage')
    shutil.rmtree(stage, ignore_errors=True)
    os.makedirs(stage)

    rest = sorted(n for n in os.listdir(data_dir) if n not in BOOT_FILES)
    packs = {'boot': pack(data_dir, BOOT_FILES, os.path.join(stage, 'boot.pack')),
             'data': pack(data_dir, rest, os.path.join(stage, 'data.pack'))}
    for name in CODE_FILES:
        shutil.copy(os.path.join(build, name), stage)
    for name in PAGE_FILES:
        shutil.copy(os.path.join(page, name), stage)
    for size in ICON_SIZES:
        shutil.copy(os.path.join(gen, 'Icons', 'zapblok-%d.png' % size), os.path.join(stage, 'icon-%d.png' % size))

    digest = hashlib.sha256()
    files = sorted(os.listdir(stage))
    for name in files:
        digest.update(name.encode() + b'\0')
        with open(os.path.join(stage, name), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    build_id = digest.hexdigest()[:12]

    shutil.rmtree(site, ignore_errors=True)
    folder = 'b/' + build_id + '/'
    shutil.copytree(stage, os.path.join(site, folder))
    sizes = {name: os.path.getsize(os.path.join(stage, name)) for name in files}
    sound_dir = os.path.join(gen, 'Sound')
    sounds = [[n, os.path.getsize(os.path.join(sound_dir, n))] for n in sorted(os.listdir(sound_dir))]
    info = {'build': build_id, 'folder': folder, 'packs': packs, 'sizes': sizes, 'sounds': sounds}

    with open(os.path.join(page, 'index.html')) as f:
        html = f.read()
    html = html.replace('@FOLDER@', folder).replace('@BUILD_INFO@', json.dumps(info, separators=(',', ':')))
    with open(os.path.join(site, 'index.html'), 'w') as f:
        f.write(html)
    with open(os.path.join(page, 'sw.js')) as f:
        worker = f.read()
    cached = ['./', 'manifest.webmanifest'] + [folder + n for n in files]
    worker = worker.replace('@BUILD@', build_id).replace('@FILES@', json.dumps(cached))
    with open(os.path.join(site, 'sw.js'), 'w') as f:
        f.write(worker)
    with open(os.path.join(page, 'manifest.webmanifest')) as f:
        manifest = f.read().replace('@FOLDER@', folder)
    with open(os.path.join(site, 'manifest.webmanifest'), 'w') as f:
        f.write(manifest)

    for root, _, names in os.walk(site):
        for name in names:
            if not name.endswith(('.gz', '.br', '.png')):
                precompress(os.path.join(root, name))
    shutil.rmtree(stage)
    print(build_id)


main()
