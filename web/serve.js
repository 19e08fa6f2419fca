// Serves the web build's folder on 127.0.0.1 (only this machine), each file gzipped once when
// the server starts (the browser asks for gzip; the wasm and data shrink by half or more).
//
//   node web/serve.js FOLDER [PORT]      (PORT 0: any free port; the address is printed)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
};
const served = ["index.html", "page.js", "stormlane.js", "stormlane.wasm", "stormlane.data"];

// Starts serving `folder`; resolves to { server, address, files } once it listens.
function serve(folder, port) {
  const files = new Map();
  for (const name of served) {
    const body = fs.readFileSync(path.join(folder, name));
    files.set("/" + name, { body, gzipped: zlib.gzipSync(body, { level: 9 }),
                            type: types[path.extname(name)] });
  }
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const file = files.get(url.pathname === "/" ? "/index.html" : url.pathname);
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
      return;
    }
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const body = gzip ? file.gzipped : file.body;
    const headers = { "Content-Type": file.type, "Content-Length": body.length,
                      "Cache-Control": "no-cache" };
    if (gzip) headers["Content-Encoding"] = "gzip";
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.on("error", reject);
    server.listen(port, "127.0.0.1", () =>
      resolve({ server, files, address: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve };

if (require.main === module) {
  serve(path.resolve(process.argv[2] || "."), Number(process.argv[3] || 8080)).then(({ files, address }) => {
    for (const [name, f] of files)
      console.log(`serve: ${name.slice(1)} ${f.body.length} bytes, ${f.gzipped.length} gzipped`);
    console.log(`serve: Stormlane at ${address} (Ctrl+C stops)`);
  });
}
