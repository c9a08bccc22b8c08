# Sourced by the scripts that make the release archives: scripts/package.sh,
# and scripts/show-faults.sh, for the Windows and web files of a faulty copy.

# The release's version, from CMakeLists.txt, and the names of the Windows
# and web archives of that version.
releaseVersion() { sed -n 's/^project(quatview VERSION \([^ ]*\) .*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"; }
windowsArchive() { echo "quatview-$(releaseVersion)-windows-x86_64"; }
webArchive() { echo "quatview-$(releaseVersion)-web"; }
# The release's date, as CMakeLists.txt names it.
releaseDate() { sed -n 's/^set(QUATVIEW_RELEASE_DATE \([^ ]*\))$/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"; }

# checkReleaseVersion: fails, saying why in one line, unless the top entry
# of debian/changelog is of the version and the date that CMakeLists.txt
# names (the upstream tarball leaves debian/ out, so CMakeLists.txt holds
# them for the program).
checkReleaseVersion() {
    local changelog version released
    changelog=$(dirname "${BASH_SOURCE[0]}")/../debian/changelog
    version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    if [ "${version%-*}" != "$(releaseVersion)" ]; then
        echo "debian/changelog's version $version is not of the version $(releaseVersion) in CMakeLists.txt; set both with scripts/set-version.sh" >&2
        return 1
    fi
    released=$(LC_ALL=C date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
    if [ "$released" != "$(releaseDate)" ]; then
        echo "debian/changelog's entry for $version is dated $released, not $(releaseDate) as in CMakeLists.txt; set both with scripts/set-version.sh" >&2
        return 1
    fi
}

# upstreamTarball PARENT OUT: the upstream tarball of the tree copied into
# PARENT/quatview-VERSION, the tree but debian/, into the file OUT: the same
# bytes whoever makes it and on whichever release, every time in it
# SOURCE_DATE_EPOCH.
upstreamTarball() {
    local name
    name=quatview-$(releaseVersion)
    tar -C "$1" -c --sort=name --owner=0 --group=0 --numeric-owner --format=gnu --mtime="@${SOURCE_DATE_EPOCH:?the time of the files in the tarball}" \
        --mode=u+rw,go=rX,a-s --exclude="$name/debian" "$name" | gzip -9n >"$2"
}

# archive BUILD NAME tar.gz|zip FOLDER: the install tree of the build folder
# BUILD, stripped, as one folder NAME in FOLDER/NAME.tar.gz or .zip, every
# time in it SOURCE_DATE_EPOCH. Made here, not by CPack, whose archives (in
# CMake 3.25) take the order of their entries from the folder and their
# owner from the builder.
archive() {
    local stage=$1/archive out
    out=$(realpath "$4")
    rm -rf "$stage"
    cmake --install "$1" --prefix "$stage/$2" --strip >/dev/null
    find "$stage" -exec touch -h -d "@${SOURCE_DATE_EPOCH:?the time of the files in the archive}" {} +
    case $3 in
        tar.gz) tar -C "$stage" -c --sort=name --owner=0 --group=0 --numeric-owner --format=gnu "$2" |
                    gzip -9n >"$out/$2.tar.gz" ;;
        zip) (cd "$stage" && find "$2" -type f | LC_ALL=C sort | zip -X -D -q -@ "$out/$2.zip") ;;
    esac
}

# windowsPackages BUILD OUT: the Windows program of the tree in the working
# folder, cross-built in BUILD, as the zip and as the installer holding the
# same files, in the folder OUT.
windowsPackages() {
    local name
    name=$(windowsArchive)
    platform/windows/build.sh "$1" >/dev/null
    archive "$1" "$name" zip "$2"
    platform/windows/build-msi.sh "$1/archive/$name" "$(releaseVersion)" "$2/$name.msi"
}

# webPackage BUILD OUT: the web page of the tree in the working folder,
# built in BUILD, as the zip in the folder OUT.
webPackage() {
    scripts/build-web.sh "$1" >/dev/null
    archive "$1" "$(webArchive)" zip "$2"
}
