// A stand-in for the user's browser: whatever the program hands the system (the desktop's
// https handler or xdg-open on PATH) is appended, one address a line, to a file the tests
// read, and nothing is opened.
import { chmodSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

// `env` is the program's environment, whose XDG folders get the handler.
export function fakeBrowser(home, env) {
  const launched = path.join(home, "launched-urls.txt");
  const bin = path.join(home, "bin");
  const opener = path.join(bin, "xdg-open");
  mkdirSync(bin, { recursive: true });
  writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${launched}'\n`);
  chmodSync(opener, 0o755);

  const applications = path.join(env.XDG_DATA_HOME, "applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    path.join(applications, "vellumtide-e2e-browser.desktop"),
    `[Desktop Entry]\nType=Application\nName=Test browser\nExec=${opener} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n`,
  );
  mkdirSync(env.XDG_CONFIG_HOME, { recursive: true });
  writeFileSync(
    path.join(env.XDG_CONFIG_HOME, "mimeapps.list"),
    "[Default Applications]\nx-scheme-handler/http=vellumtide-e2e-browser.desktop\nx-scheme-handler/https=vellumtide-e2e-browser.desktop\n",
  );
  return { ...env, PATH: `${bin}${path.delimiter}${env.PATH}`, VELLUMTIDE_E2E_LAUNCHED_URLS: launched };
}

// What the program handed the browser during this run, oldest first.
export function launchedUrls() {
  try {
    return readFileSync(process.env.VELLUMTIDE_E2E_LAUNCHED_URLS, "utf8").split("\n").filter(Boolean);
  } catch {
    return [];
  }
}
