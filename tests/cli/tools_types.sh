#!/usr/bin/env bash
# The types, encode, decode and jwt commands: output, messages and exit status.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
b64url() { printf '%s' "$1" | base64 -w0 | tr '+/' '-_' | tr -d '='; }

# types
expect types-go 'package main

type Address struct {
	City string `json:"city"`
}

type User struct {
	Address Address `json:"address"`
}

type Root struct {
	User User `json:"user"`
}' 0 bash -c "printf '{\"user\":{\"address\":{\"city\":\"x\"}}}' | '$cli' types --lang go"
expect types-default-typescript 'export type Root = number[];' 0 bash -c "printf '[1,2,3]' | '$cli' types"
expect types-name 'typealias Item = List<Int>' 0 bash -c "printf '[1]' | '$cli' types --lang=kotlin --name Item"
expect types-file 'export interface Root {
  a?: null;
}' 0 "$cli" types --lang typescript <(printf '{"a":null}')
expect types-blank-is-empty-object 'class Root' 0 bash -c "printf '  \n' | '$cli' types --lang kotlin"
expect_error types-invalid 'Invalid JSON. Please check your JSON syntax.' 1 bash -c "printf '{a' | '$cli' types"
expect types-unknown-language '' 2 bash -c "printf '{}' | '$cli' types --lang cobol"
deep=$(python3 -c "print(''.join('{\"k%d\":' % i for i in range(600)) + '1' + '}' * 600)")
expect_error types-too-deep 'Cannot generate types: the JSON nests records more than 500 levels deep' 1 \
  bash -c "printf '%s' '$deep' | '$cli' types --lang rust"

# encode and decode: text exactly as read
expect encode-base64 'SGVsbG8=' 0 bash -c "printf 'Hello' | '$cli' encode --scheme base64"
expect encode-base64-default 'SGVsbG8=' 0 bash -c "printf 'Hello' | '$cli' encode"
expect decode-base64url 'Hello' 0 bash -c "printf 'SGVsbG8' | '$cli' decode --scheme base64url"
expect encode-url 'a%20b%26c' 0 bash -c "printf 'a b&c' | '$cli' encode --scheme url"
expect encode-morse '... --- ... / .... . .-.. .--.' 0 bash -c "printf 'SOS HELP' | '$cli' encode --scheme morse"
expect decode-morse 'SOS HELP' 0 bash -c "printf '... --- ... / .... . .-.. .--.' | '$cli' decode --scheme morse"
expect encode-trailing-newline '72 105 10' 0 bash -c "printf 'Hi\n' | '$cli' encode --scheme ascii"
if [[ $(printf '72 105\n' | "$cli" decode --scheme ascii | od -An -c | tr -s ' ') != ' H i \0' ]]; then
  echo "FAIL decode-ascii-trailing-newline"
  fail=1
fi
expect_error encode-euro 'Error encoding: The text contains characters outside the Latin-1 range (above U+00FF)' 1 \
  bash -c "printf '€' | '$cli' encode --scheme base64"
expect_error decode-bad-url 'Error decoding: URI malformed: a % escape is incomplete or does not form valid UTF-8' 1 \
  bash -c "printf '%%E0%%A4%%A' | '$cli' decode --scheme url"
expect unknown-scheme '' 2 bash -c "printf 'x' | '$cli' encode --scheme rot47"

# jwt
token="$(b64url '{"alg":"none"}').$(b64url '{"sub":"1","iat":1714564800,"exp":"1","nbf":"0x10","x":true}').sig"
want='{
  "header": {
    "alg": "none"
  },
  "payload": {
    "sub": "1",
    "iat": 1714564800,
    "exp": "1",
    "nbf": "0x10",
    "x": true
  },
  "signature": "sig",
  "claims": {
    "iat": {
      "unix": 1714564800,
      "iso": "2024-05-01T12:00:00.000Z"
    },
    "nbf": {
      "unix": 16,
      "iso": "1970-01-01T00:00:16.000Z",
      "status": "ok"
    },
    "exp": {
      "unix": 1,
      "iso": "1970-01-01T00:00:01.000Z",
      "status": "expired"
    }
  }
}'
expect jwt-argument "$want" 0 "$cli" jwt "Bearer $token"
expect jwt-stdin "$want" 0 bash -c "echo '  $token' | '$cli' jwt"
future="$(b64url '{}').$(b64url '{"exp":99999999999,"nbf":99999999999}').s"
expect jwt-future-claims 'not_yet_valid ok' 0 bash -c "'$cli' jwt '$future' | grep -o '\"status\": \"[a-z_]*\"' | cut -d'\"' -f4 | tr '\n' ' ' | sed 's/ \$//'"
expect_error jwt-segments 'Invalid JWT: expected header.payload.signature' 1 "$cli" jwt "a.b"
expect_error jwt-header 'Invalid JWT header (not Base64URL JSON)' 1 "$cli" jwt "Bearer$token"
expect_error jwt-payload 'Invalid JWT payload (not Base64URL JSON)' 1 "$cli" jwt "e30.e30x.s"
expect_error jwt-header-object 'Invalid JWT header: expected a JSON object' 1 "$cli" jwt "$(b64url '[1]').e30.s"
expect_error jwt-payload-object 'Invalid JWT payload: expected a JSON object' 1 "$cli" jwt "e30.$(b64url '"x"').s"
expect_error jwt-too-large 'Token is too large. Max paste size is 32 KB.' 1 \
  bash -c "head -c 32769 /dev/zero | tr '\\0' a | '$cli' jwt"
expect_error jwt-at-limit 'Invalid JWT: expected header.payload.signature' 1 \
  bash -c "head -c 32768 /dev/zero | tr '\\0' a | '$cli' jwt"

for command in types encode decode jwt; do
  "$cli" "$command" --help | grep -q "Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
done
exit $fail
