#!/usr/bin/env bash
# Makes the ZIP fixtures of zip_archive_test.cpp with tools other than ours: Python's zipfile
# module and Info-ZIP's zip. The contents are the texts the test expects.
#   bash tests/platform/data/zip/make_fixtures.sh   (writes into this folder)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# python_zipfile.zip: deflated and stored entries, an empty entry, a directory entry, a name with
# backslashes and capitals, a UTF-8 name (general purpose flag bit 11).
rm -f python_zipfile.zip
/usr/bin/python3 - <<'PY'
import zipfile

def add(z, name, data, method):
    info = zipfile.ZipInfo(name, date_time=(2020, 1, 2, 3, 4, 6))
    info.compress_type = method
    z.writestr(info, data)

with zipfile.ZipFile("python_zipfile.zip", "w") as z:
    add(z, "mimetype", b"application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED)
    add(z, "[Content_Types].xml",
        b'<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="urn:t">' + b"<Default/>" * 40 +
        b"</Types>", zipfile.ZIP_DEFLATED)
    add(z, "docProps/", b"", zipfile.ZIP_STORED)
    add(z, "docProps/empty.xml", b"", zipfile.ZIP_DEFLATED)
    add(z, "xl\\Worksheets\\Sheet1.xml", b"<worksheet>sheet one</worksheet>",
        zipfile.ZIP_DEFLATED)
    add(z, "Donn\u00e9es/\u00e9t\u00e9.txt", "\u00e9t\u00e9".encode("utf-8"), zipfile.ZIP_DEFLATED)
PY

# infozip_stream.zip: an entry deflated from standard input to standard output, so Info-ZIP
# cannot go back: the sizes follow the data in a data descriptor, with Zip64 extra fields.
rm -f infozip_stream.zip
printf 'streamed line\n%.0s' $(seq 1 100) | zip -q -9 - - | cat >infozip_stream.zip

# infozip_encrypted.zip: one entry with traditional PKWARE encryption (password "secret").
rm -f infozip_encrypted.zip secret.txt
printf 'hidden' >secret.txt
zip -q -X -P secret infozip_encrypted.zip secret.txt
rm -f secret.txt
