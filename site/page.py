#!/usr/bin/python3
"""Writes the project's home page, index.html, for the release folder that
scripts/release.sh makes: what the program is, its moving picture and its
controls, from the README; how to get it on each platform, with the
addresses filled in for where the folder is served; the release's changelog
entry; and every release's downloads, from each one's SHA256SUMS. Nothing
in it is written here that the tree already says.

Usage: page.py README CHANGES URL FINGERPRINT RELEASE-FOLDER > index.html
where CHANGES holds `dpkg-parsechangelog -S Changes` of the release, and
RELEASE-FOLDER holds downloads/VERSION/SHA256SUMS for every release."""

import base64
import html
import os
import re
import sys

import markdown

readme_file, changes_file, url, fingerprint, folder = sys.argv[1:]
readme = open(readme_file, encoding="utf-8").read()
url = url.rstrip("/")


def section(title):
    """The README's text under the heading `title`, up to the next heading."""
    found = re.search(rf"^#+ {re.escape(title)}\n(.*?)(?=^#)", readme, re.S | re.M)
    if not found:
        sys.exit(f"page.py: the README has no section '{title}'")
    return found.group(1)


def marked_block(comment):
    """The lines of the README's code block after the comment that starts with `comment`."""
    found = re.search(rf"^<!-- {re.escape(comment)}.*?-->\n```sh\n(.*?)```", readme, re.S | re.M)
    if not found:
        sys.exit(f"page.py: the README has no block marked '{comment}'")
    return found.group(1)


def filled(lines, name, value):
    """The block's lines with the shell variable `name` set to `value`."""
    lines, count = re.subn(rf"^{name}=.*$", f"{name}={value}", lines, flags=re.M)
    if count != 1:
        sys.exit(f"page.py: the README's block sets {name} {count} times, not once")
    return lines


def md(text):
    return markdown.markdown(text, extensions=["tables"])


def versions():
    """Every release in the folder, newest first."""
    found = os.listdir(os.path.join(folder, "downloads"))
    return sorted(found, key=lambda v: [int(part) for part in v.split(".")], reverse=True)


def files(version):
    sums = os.path.join(folder, "downloads", version, "SHA256SUMS")
    return [line.split(None, 1)[1].lstrip("*").strip() for line in open(sums, encoding="utf-8")]


def link(version, name, text=None):
    return f'<a href="downloads/{version}/{html.escape(name)}">{html.escape(text or name)}</a>'


def one(names, pattern):
    matching = [name for name in names if re.fullmatch(pattern, name)]
    if len(matching) != 1:
        sys.exit(f"page.py: not one file named like {pattern} in this release, but {matching}")
    return matching[0]


def code(lines):
    return f"<pre><code>{html.escape(lines)}</code></pre>"


# What the program is: the README's opening paragraph and its picture.
intro = readme.split("\n\n")[1]
picture = re.search(r"^!\[([^]]*)\]\(([^)]*)\)$", readme, re.M)
# Given as data, as the README's Content-Security-Policy takes no other picture.
with open(os.path.join(os.path.dirname(readme_file), picture.group(2)), "rb") as image:
    picture_data = "data:image/webp;base64," + base64.b64encode(image.read()).decode()
controls = re.search(r"^\|.*?(?=\n\n)", section("Controls"), re.S | re.M).group(0)
changes = open(changes_file, encoding="utf-8").read().splitlines()
# dpkg-parsechangelog's Changes: the entry's heading, a blank line, then its items.
items = "\n".join(line[1:] if line.startswith(" ") else line for line in changes[2:] if line.strip() != ".")

newest, *earlier = versions()
names = files(newest)
debian_lines = filled(marked_block("The test command runs these lines (tests/release/apt-repository.sh"),
                      "repository", f"{url}/apt")
verify_lines = filled(marked_block("The test command runs these lines (tests/release/release-folder.sh"),
                      "fingerprint", fingerprint)
msi = one(names, r"quatview-.*-windows-x86_64\.msi")
windows_zip = one(names, r"quatview-.*-windows-x86_64\.zip")
web_zip = one(names, r"quatview-.*-web\.zip")
tarballs = sorted(name for name in names if re.fullmatch(r"quatview-.*-debian\d+-.*\.tar\.gz", name))
orig = one(names, r"quatview_.*\.orig\.tar\.gz")
key = "apt/quatview-archive-keyring.asc"

earlier_items = "\n".join(
    f"<li><details><summary>quatview {version}</summary><ul>"
    + "".join(f"<li>{link(version, name)}</li>" for name in files(version) + ["SHA256SUMS", "SHA256SUMS.asc"])
    + "</ul></details></li>"
    for version in earlier)
earlier_section = f"""<h2>Earlier releases</h2>
<p>Every earlier release stays here as it was, its files checked as this one's are.</p>
<ul>
{earlier_items}
</ul>
""" if earlier else ""

print(f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width">
<title>quatview {newest}</title>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="home.css">
</head>
<body>
<main>
<h1>quatview</h1>
{md(intro)}
<p><img src="{picture_data}" alt="{html.escape(picture.group(1))}"></p>
<p class="try"><a href="viewer/">Try it in your browser</a></p>

<h2>Controls</h2>
{md(controls)}

<h2>Get quatview {newest}</h2>
<h3>On Debian</h3>
{md(section("On Debian").strip().split(chr(10) + chr(10))[0])}
{code(debian_lines)}
<h3>On Windows</h3>
<p>The installer, {link(newest, msi)}, installs for every user with a Start menu shortcut;
the zip, {link(newest, windows_zip)}, runs from wherever it is unpacked.</p>
<h3>In a web browser</h3>
<p><a href="viewer/">The viewer runs here</a>; to serve it yourself, the page as one folder: {link(newest, web_zip)}.</p>
<h3>On other Linux systems</h3>
<p>The program as built for Debian, to unpack anywhere: {", ".join(link(newest, name) for name in tarballs)}.</p>
<h3>The source</h3>
<p>{link(newest, orig)}, and every file of this release: {link(newest, "SHA256SUMS", "the list of them with their SHA-256")}.</p>

<h2>Verify a download</h2>
<p>Each release's <code>SHA256SUMS</code> is signed by the release key, <a href="{key}">quatview-archive-keyring.asc</a>
(binary: <a href="apt/quatview-archive-keyring.pgp">quatview-archive-keyring.pgp</a>), whose fingerprint is</p>
<p class="fingerprint"><code>{html.escape(fingerprint)}</code></p>
<p>In the folder of your downloads, with {link(newest, "SHA256SUMS")}, {link(newest, "SHA256SUMS.asc")} and the key:</p>
{code(verify_lines)}

<h2>What is new in {newest}</h2>
{md(items)}
{earlier_section}</main>
</body>
</html>""")
