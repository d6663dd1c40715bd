INSERT INTO Paper (id, name) VALUES (1, 'Networking Fundamentals');
