#!/bin/sh
# Writes coins.csv and coins.xml with Debian's tellico from tellico.xml. Run it by hand, as root,
# where tellico and qdbus-qt5 are installed:
#   xvfb-run -a dbus-run-session ./export.sh
# The tests read the files it wrote; they do not run tellico.
set -e
DIR=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
python3 -c "import zipfile, sys; z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED); z.write(sys.argv[2], 'tellico.xml'); z.close()" "$WORK/coins.tc" "$DIR/tellico.xml"
export QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox
tellico "$WORK/coins.tc" > "$WORK/tellico.log" 2>&1 &
pid=$!
for i in $(seq 1 60); do
  qdbus org.kde.tellico /Tellico > /dev/null 2>&1 && break
  sleep 1
done
sleep 3
qdbus org.kde.tellico /Tellico org.kde.tellico.exportCSV "$DIR/coins.csv" false
qdbus org.kde.tellico /Tellico org.kde.tellico.exportXML "$DIR/coins.xml" false
kill $pid
rm -rf "$WORK"
