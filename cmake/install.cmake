# Install rules, manual pages and the Debian package.
