#!/usr/bin/env bash
# scripts/install-deps.sh against a pretend dpkg and apt: it installs the missing packages and
# nothing else; when installing them needs upgrades of packages already installed it names those,
# and with upgrades refused it installs nothing.
set -uo pipefail
script=$(realpath "$(dirname "$0")/../../scripts/install-deps.sh")
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# dpkg-query: every package is installed but those in $MISSING.
cat > "$fake/dpkg-query" <<'EOF'
#!/bin/bash
for m in $MISSING; do [ "$m" = "${!#}" ] && exit 1; done
printf 'install ok installed'
EOF
# apt-get: a simulation (-s) prints $SIMULATION; every other call is only written down.
cat > "$fake/apt-get" <<'EOF'
#!/bin/bash
if [ "$1" = -s ]; then printf '%s\n' "$SIMULATION"; exit 0; fi
echo "apt-get $*" >> "$LOG"
EOF
printf '#!/bin/bash\n"$@"\n' > "$fake/sudo"
chmod +x "$fake"/*

new_only='Inst help2man (1.49.3 Debian:12.15/oldstable [amd64])
Inst xdotool (1:3.20160805.1-5 Debian:12.15/oldstable [amd64])
Conf help2man (1.49.3 Debian:12.15/oldstable [amd64])'
with_upgrade='Inst perl-base [5.36.0-7+deb12u2] (5.36.0-7+deb12u4 Debian-Security:12/oldstable-security [amd64]) []
Inst perl [5.36.0-7+deb12u2] (5.36.0-7+deb12u4 Debian-Security:12/oldstable-security [amd64])
Inst lintian (2.116.3+deb12u1 Debian:12.15/oldstable [all])'

failures=0
# check NAME ARGUMENT MISSING SIMULATION REFUSE_UPGRADES STATUS INSTALLED [TEXT ON STANDARD ERROR]
check() {
  local name=$1 argument=$2 missing=$3 simulation=$4 refuse=$5 want_status=$6 want_install=$7 want_said=${8:-}
  : > "$fake/log"
  local said status
  said=$(PATH="$fake:$PATH" LOG="$fake/log" MISSING="$missing" SIMULATION="$simulation" \
         LUMINARIO_NO_UPGRADES="$refuse" bash "$script" $argument 2>&1 >/dev/null)
  status=$?
  local installed
  installed=$(sed -n 's/^apt-get install -y -qq --no-install-recommends //p' "$fake/log")
  if [ "$status" != "$want_status" ] || [ "$installed" != "$want_install" ] ||
     ! grep -qF -- "$want_said" <<< "$said"; then
    echo "FAIL $name: status $status (want $want_status), installed '$installed' (want '$want_install')"
    echo "$said" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

check "nothing missing: no apt at all"        ""            ""                 "$new_only"     0 0 ""
check "only the missing ones are installed"   ""            "xdotool help2man" "$new_only"     0 0 "xdotool help2man"
check "lintian only for packaging"            ""            "lintian"          "$with_upgrade" 0 0 ""
check "packaging: its own packages alone"     "--packaging" "xdotool lintian"  "$new_only"     0 0 "lintian"
check "needed upgrades are named"             "--packaging" "lintian"          "$with_upgrade" 0 0 "lintian" "  perl-base"
check "refused upgrades stop it, naming what" "--packaging" "lintian"          "$with_upgrade" 1 1 "" "  perl-base"
check "and it says nothing was installed"     "--packaging" "lintian"          "$with_upgrade" 1 1 "" "Nothing was installed"
exit $((failures > 0))
