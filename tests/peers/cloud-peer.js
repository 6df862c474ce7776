#!/usr/bin/env node
// A local stand-in for the identity pool and the object store, for the tests only. It listens
// on 127.0.0.1 (a free port, printed as "listening <port>"), answers GetId and
// GetCredentialsForIdentity with fresh random credentials and serves the object only to a GET
// whose Signature Version 4 verifies with an independent signer. Commands arrive as JSON lines
// on stdin; each is answered with one JSON line on stdout. The peer exits when stdin closes.
//
// Usage: node cloud-peer.js <certificate dir> <identity pool id> <bucket region> <bucket> <key>
"use strict";

const https = require("https");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const readline = require("readline");
const { SignatureV4 } = require("@smithy/signature-v4");
const { Hash } = require("@smithy/hash-node");

const [certDir, poolId, bucketRegion, bucket, objectKey] = process.argv.slice(2);
if (!certDir || !poolId || !bucketRegion || !bucket || !objectKey) {
  process.stderr.write("usage: cloud-peer.js <cert dir> <pool id> <region> <bucket> <key>\n");
  process.exit(2);
}

function pair(name) {
  return {
    cert: fs.readFileSync(path.join(certDir, name + ".pem")),
    key: fs.readFileSync(path.join(certDir, name + "-key.pem")),
  };
}
const certificates = {
  server: pair("server"),
  "wrong-host": pair("wrong-host"),
  untrusted: pair("untrusted"),
  expired: pair("expired"),
};

function freshStats() {
  return { getId: 0, getCredentials: 0, getObject: 0, served: 0, refused: 0, accessKeys: [], issued: [] };
}

const state = {
  mode: "ok",
  delayMs: 0,
  object: '{"version":"1.0.0","eventName":""}',
  identities: new Set(),
  credentials: new Map(), // access key id -> { secretKey, sessionToken, expiration }
  stats: freshStats(),
};

const nowSeconds = () => Math.floor(Date.now() / 1000);
const randomText = (bytes) => crypto.randomBytes(bytes).toString("base64").replace(/[+/=]/g, "x");

function json(res, status, body) {
  const text = typeof body === "string" ? body : JSON.stringify(body);
  res.writeHead(status, { "Content-Type": "application/x-amz-json-1.1" });
  res.end(text);
}

function xmlError(res, status, code) {
  res.writeHead(status, { "Content-Type": "application/xml" });
  res.end(`<?xml version="1.0" encoding="UTF-8"?><Error><Code>${code}</Code></Error>`);
}

function identity(res, target, body) {
  let request;
  try {
    request = JSON.parse(body);
  } catch {
    return json(res, 400, { __type: "SerializationException" });
  }
  if (target === "AWSCognitoIdentityService.GetId") {
    state.stats.getId++;
    if (state.mode === "getid-500") return json(res, 500, { __type: "InternalErrorException" });
    if (state.mode === "getid-garbage") return json(res, 200, "{\"IdentityId\": [unclosed");
    if (request.IdentityPoolId !== poolId)
      return json(res, 400, { __type: "ResourceNotFoundException", message: "no such pool" });
    const id = `${poolId.split(":")[0]}:${crypto.randomUUID()}`;
    state.identities.add(id);
    return json(res, 200, { IdentityId: id });
  }
  if (target === "AWSCognitoIdentityService.GetCredentialsForIdentity") {
    state.stats.getCredentials++;
    if (state.mode === "creds-500") return json(res, 500, { __type: "InternalErrorException" });
    if (state.mode === "creds-garbage") return json(res, 200, "<html>not json</html>");
    if (!state.identities.has(request.IdentityId))
      return json(res, 400, { __type: "ResourceNotFoundException", message: "no such identity" });
    const accessKeyId = "ASIA" + crypto.randomBytes(8).toString("hex").toUpperCase();
    const lifetime = state.mode === "creds-expired" ? -60 : state.mode === "creds-short" ? 120 : 3600;
    const credentials = {
      AccessKeyId: accessKeyId,
      SecretKey: randomText(30),
      SessionToken: randomText(200),
      Expiration: nowSeconds() + lifetime,
    };
    state.credentials.set(accessKeyId, {
      secretKey: credentials.SecretKey,
      sessionToken: credentials.SessionToken,
      expiration: credentials.Expiration,
    });
    state.stats.issued.push({ ...credentials });
    if (state.mode === "creds-missing-field") delete credentials.SessionToken;
    return json(res, 200, { IdentityId: request.IdentityId, Credentials: credentials });
  }
  return json(res, 400, { __type: "UnknownOperationException" });
}

function parseAmzDate(text) {
  const m = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/.exec(text || "");
  if (!m) return null;
  return new Date(Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]));
}

async function verified(req, rawPath, query) {
  const authorization = req.headers["authorization"] || "";
  const m = /^AWS4-HMAC-SHA256 Credential=([^/]+)\/(\d{8})\/([^/]+)\/s3\/aws4_request, SignedHeaders=([^,]+), Signature=([0-9a-f]{64})$/.exec(
    authorization
  );
  if (!m) return "AuthorizationHeaderMalformed";
  const [, accessKeyId, , region, signedHeaders] = m;
  const credentials = state.credentials.get(accessKeyId);
  if (!credentials) return "InvalidAccessKeyId";
  const names = signedHeaders.split(";");
  for (const required of ["host", "x-amz-content-sha256", "x-amz-date", "x-amz-security-token"])
    if (!names.includes(required)) return "AccessDenied";
  const signingDate = parseAmzDate(req.headers["x-amz-date"]);
  if (!signingDate) return "AccessDenied";
  const headers = {};
  for (const name of names) {
    if (name === "x-amz-date" || name === "x-amz-security-token") continue; // the signer sets them
    if (req.headers[name] === undefined) return "AccessDenied";
    headers[name] = req.headers[name];
  }
  const signer = new SignatureV4({
    credentials: {
      accessKeyId,
      secretAccessKey: credentials.secretKey,
      sessionToken: credentials.sessionToken,
    },
    region: bucketRegion,
    service: "s3",
    sha256: Hash.bind(null, "sha256"),
    uriEscapePath: false,
  });
  const [hostname, port] = (req.headers.host || "").split(":");
  const signed = await signer.sign(
    { method: req.method, protocol: "https:", hostname, port: +port, path: rawPath, query, headers },
    { signingDate, signingRegion: region }
  );
  if (signed.headers["authorization"] !== authorization) return "SignatureDoesNotMatch";
  if (req.headers["x-amz-security-token"] !== credentials.sessionToken) return "InvalidToken";
  if (credentials.expiration <= nowSeconds()) return "ExpiredToken";
  state.stats.accessKeys.push(accessKeyId);
  return null;
}

async function object(req, res) {
  state.stats.getObject++;
  const url = new URL(req.url, "https://127.0.0.1");
  const rawPath = req.url.split("?")[0];
  const query = Object.fromEntries(url.searchParams.entries());
  if (state.mode === "object-500") return xmlError(res, 500, "InternalError");
  if (state.mode === "object-403") return xmlError(res, 403, "AccessDenied");
  if (state.mode === "redirect-http") {
    res.writeHead(302, { Location: `http://127.0.0.1:${server.address().port}${req.url}` });
    return res.end();
  }
  const refusal = await verified(req, rawPath, query);
  if (refusal) {
    state.stats.refused++;
    return xmlError(res, refusal === "ExpiredToken" ? 400 : 403, refusal);
  }
  if (rawPath !== `/${bucket}/${objectKey}`) return xmlError(res, 404, "NoSuchKey");
  state.stats.served++;
  if (state.mode === "object-big") {
    res.writeHead(200, { "Content-Type": "application/json", "Content-Length": 64 * 1024 + 1 });
    return res.end(Buffer.alloc(64 * 1024 + 1, "a"));
  }
  if (state.mode === "object-big-chunked") {
    // No length announced: the client must count the bytes as they arrive.
    res.writeHead(200, { "Content-Type": "application/json" });
    const chunk = Buffer.alloc(8 * 1024, "a");
    let sent = 0;
    const more = () => {
      while (sent < 256 * 1024) {
        sent += chunk.length;
        if (!res.write(chunk)) return res.once("drain", more);
      }
      res.end();
    };
    res.on("error", () => {});
    return more();
  }
  res.writeHead(200, { "Content-Type": "application/json" });
  res.end(state.object);
}

function handle(req, res) {
  const chunks = [];
  let size = 0;
  req.on("data", (c) => {
    size += c.length;
    if (size <= 1 << 20) chunks.push(c);
  });
  req.on("end", () => {
    const answer = () => {
      const target = req.headers["x-amz-target"];
      if (req.method === "POST" && req.url === "/" && target) {
        return identity(res, target, Buffer.concat(chunks).toString("utf8"));
      }
      if (req.method === "GET") {
        return object(req, res).catch((e) => {
          process.stderr.write(`peer: ${e.stack}\n`);
          xmlError(res, 500, "InternalError");
        });
      }
      return xmlError(res, 405, "MethodNotAllowed");
    };
    if (state.mode === "slow") setTimeout(answer, state.delayMs);
    else answer();
  });
}

const server = https.createServer(certificates.server, handle);
server.on("tlsClientError", () => {}); // refused handshakes are what some tests are about

function command(line) {
  let c;
  try {
    c = JSON.parse(line);
  } catch {
    return { ok: false, error: "not JSON" };
  }
  switch (c.cmd) {
    case "mode":
      state.mode = c.mode;
      state.delayMs = c.delayMs || 0;
      return { ok: true };
    case "object":
      state.object = c.text;
      return { ok: true };
    case "cert":
      if (!certificates[c.which]) return { ok: false, error: "unknown certificate" };
      server.setSecureContext(certificates[c.which]);
      return { ok: true };
    case "forget-identities":
      state.identities.clear();
      return { ok: true };
    case "reset-stats":
      state.stats = freshStats();
      return { ok: true };
    case "stats":
      return { ok: true, ...state.stats };
    default:
      return { ok: false, error: "unknown command" };
  }
}

server.listen(0, "127.0.0.1", () => {
  process.stdout.write(`listening ${server.address().port}\n`);
  const input = readline.createInterface({ input: process.stdin });
  input.on("line", (line) => process.stdout.write(JSON.stringify(command(line)) + "\n"));
  input.on("close", () => {
    server.close();
    process.exit(0);
  });
});
