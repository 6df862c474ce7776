#!/usr/bin/env bash
# Installs the pinned npm packages of the local test peers (tests/peers) when they are missing.
# Without node or npm the peer tests skip themselves with a message; the rest of the suite runs.
set -euo pipefail
cd "$(dirname "$0")/../tests/peers"
if [ -f node_modules/@smithy/signature-v4/package.json ] && [ -f node_modules/@smithy/hash-node/package.json ]; then
  exit 0
fi
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "setup-peers: node or npm is not installed; the tests against the local cloud peer will be skipped" >&2
  exit 0
fi
echo "setup-peers: installing the test peer's npm packages (package-lock.json)" >&2
npm ci --no-audit --no-fund --loglevel=error
